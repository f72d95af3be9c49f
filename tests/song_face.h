// The face that a control designed in 宋体 is asked for: 宋体 itself on Windows; on Linux 宋体 where it is
// installed, else one of the Song faces with its metrics, by its own family (the .deb depends on the first).
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

inline bool IsSongFace(std::string_view face) {
#ifdef _WIN32
    return face == "宋体";
#else
    constexpr std::array<std::string_view, 4> kSong{"宋体", "AR PL UMing CN", "AR PL SungtiL GB",
                                                    "Noto Serif CJK SC"};
    return std::find(kSong.begin(), kSong.end(), face) != kSong.end();
#endif
}

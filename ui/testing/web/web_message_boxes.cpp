// The web backend's message boxes as the user meets them: the page's boxes, read and closed by their
// 确定, oldest first, whenever the test takes them. A page cannot block, so a box waits in the page
// (taking every key and click) until then.
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/testing/message_box_probe.h"

extern "C" char* slfp_take_boxes();

namespace ui {

namespace {

class WebMessageBoxAnswerer final : public MessageBoxAnswerer {
public:
    std::vector<ShownMessageBox> Take() override {
        char* raw = slfp_take_boxes();
        const std::string all = raw ? raw : "";
        std::free(raw);
        std::vector<ShownMessageBox> read;
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = all.find('\x02', at);
            if (end == std::string::npos) end = all.size();
            const std::string box = all.substr(at, end - at);
            const std::size_t split = box.find('\x01');
            read.push_back({box.substr(0, split), split == std::string::npos ? "" : box.substr(split + 1)});
            at = end + 1;
        }
        return read;
    }
};

}  // namespace

std::unique_ptr<MessageBoxAnswerer> AnswerMessageBoxes() {
    return std::make_unique<WebMessageBoxAnswerer>();
}

}  // namespace ui

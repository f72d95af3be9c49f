// The shell is reached with COM set up on the calling thread, apartment-threaded, as it asks of callers.
// Each case runs on a thread of its own, which starts without COM. The address names no file, so the
// shell answers with a failure (32 or below) and starts nothing.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <thread>

#include "ui/win32/shell_open.h"

namespace {

constexpr const char* kNoSuchFile = "Z:\\no\\such\\folder\\no-such-file.txt";

std::intptr_t AskTheShell() {
    return ui::win32::ShellOpen(kNoSuchFile);
}

APTTYPE Apartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return APTTYPE_CURRENT;  // none
    return type;
}

template <class Body>
void OnAFreshThread(Body body) {
    std::thread(body).join();
}

TEST(ShellCom, TheFirstCallSetsUpAnApartmentThreadedCom) {
    OnAFreshThread([] {
        EXPECT_EQ(Apartment(), APTTYPE_CURRENT) << "a fresh thread has COM already";
        EXPECT_LE(AskTheShell(), 32);
        EXPECT_TRUE(Apartment() == APTTYPE_STA || Apartment() == APTTYPE_MAINSTA) << Apartment();
        // Once: the COM of the thread stays, and later calls leave it as it is.
        EXPECT_LE(AskTheShell(), 32);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    });
}

TEST(ShellCom, AnApartmentMadeBeforeIsKeptAndTheShellStillAsked) {
    OnAFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_LE(AskTheShell(), 32);
        EXPECT_EQ(Apartment(), APTTYPE_MTA);
        CoUninitialize();
    });
}

}  // namespace

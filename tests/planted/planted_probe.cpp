// A probe beside the planted product: it calls the planted accessor, and ProbeOnly is linked into the
// planted program as test code would be.
namespace ui::planted {

int HandlesForTests();

int ProbeCount() {
    return HandlesForTests() + 1;
}

int ProbeOnly() {
    return 11;
}

}  // namespace ui::planted

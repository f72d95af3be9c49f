// The planted program: it uses the product and carries the probe's ProbeOnly.
namespace ui::planted {
int Used(int x);
int ProbeOnly();
}  // namespace ui::planted

int main(int argc, char**) {
    return ui::planted::Used(argc) + ui::planted::ProbeOnly();
}

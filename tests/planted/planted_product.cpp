// A product library with an accessor planted in it: HandlesForTests is called by a probe alone.
namespace ui::planted {

int Used(int x) {
    return x * 3;
}

int HandlesForTests() {
    return 7;
}

}  // namespace ui::planted

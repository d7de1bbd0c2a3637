#pragma once
// What the framework needs to know about the device it runs on: whether the
// device code path applies (installed applications, the desktop client
// included) and which screen class the device has. The platform layer feeds
// it at start-up; until then it holds the web profile.
namespace fw {

struct DeviceProfile {
    bool mobile = false;  // device code path: variant class names, screen adjustments, flattening
    bool ipad = false;    // tablet screen
    bool retina = false;  // tablet in full-resolution mode
    bool iphone5 = false; // the wide 1136 x 640 phone screen

    static const DeviceProfile& current();
    static void set(const DeviceProfile& profile);

    static DeviceProfile web() { return {}; }
    static DeviceProfile phone() { return {.mobile = true}; }
    static DeviceProfile iphone5Screen() { return {.mobile = true, .iphone5 = true}; }
    static DeviceProfile tablet(bool retinaScreen) { return {.mobile = true, .ipad = true, .retina = retinaScreen}; }
};

} // namespace fw

#include "linux/global_keys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <utility>

#include "linux/x11_display.h"

namespace linuxui {
namespace {

// The keysym of the shortcut's key: Latin letters and digits are their ASCII codes (letters in
// lower case, as the keyboard's first column lists them); F1 is 0xffbe.
uint32_t KeysymOf(const core::Shortcut& keys) {
  if (keys.key >= 'A' && keys.key <= 'Z') return static_cast<uint32_t>(keys.key - 'A' + 'a');
  if (keys.key != 0) return static_cast<uint32_t>(keys.key);
  return 0xffbeu + static_cast<uint32_t>(keys.function - 1);
}

// The first key of the keyboard whose unshifted or shifted symbol is `keysym`; 0 for none.
uint8_t KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int per = map->keysyms_per_keycode;
  for (int k = 0; k < count; ++k) {
    for (int column = 0; column < per && column < 2; ++column) {
      if (syms[k * per + column] == keysym) return static_cast<uint8_t>(setup->min_keycode + k);
    }
  }
  return 0;
}

// Modifiers as X names them: Alt on Mod1 and Super on Mod4, as every desktop maps them.
uint16_t ModifiersOf(const core::Shortcut& keys) {
  return static_cast<uint16_t>((keys.shift ? XCB_MOD_MASK_SHIFT : 0) |
                               (keys.ctrl ? XCB_MOD_MASK_CONTROL : 0) |
                               (keys.alt ? XCB_MOD_MASK_1 : 0) | (keys.win ? XCB_MOD_MASK_4 : 0));
}

// Caps Lock and Num Lock (Mod2) change nothing about a shortcut: each is grabbed with and
// without them.
constexpr uint16_t kLocks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                               XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

}  // namespace

GlobalKeys::GlobalKeys(std::function<void(core::GlobalShortcut)> pressed)
    : pressed_(std::move(pressed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalKeys::~GlobalKeys() {
  for (Grab& grab : grabs_) Release(grab);
}

void GlobalKeys::Release(Grab& grab) {
  xcb_connection_t* c = XConnection();
  if (c && grab.keycode != 0) {
    for (const uint16_t lock : kLocks) {
      xcb_ungrab_key(c, grab.keycode, RootWindow(), grab.modifiers | lock);
    }
    xcb_flush(c);
  }
  grab = {};
}

bool GlobalKeys::Hold(core::GlobalShortcut which, const core::Shortcut& keys) {
  Grab& grab = grabs_[static_cast<size_t>(which)];
  Release(grab);
  xcb_connection_t* c = XConnection();
  if (!c || keys.None()) return false;
  const uint8_t keycode = KeycodeOf(c, KeysymOf(keys));
  if (keycode == 0) return false;
  const uint16_t modifiers = ModifiersOf(keys);
  // Each grab is checked: one another client holds fails with BadAccess, and is not ours to
  // take.
  xcb_void_cookie_t cookies[std::size(kLocks)];
  for (size_t i = 0; i < std::size(kLocks); ++i) {
    cookies[i] = xcb_grab_key_checked(c, 1, RootWindow(), modifiers | kLocks[i], keycode,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  }
  bool held = true;
  for (const xcb_void_cookie_t cookie : cookies) {
    if (Reply<xcb_generic_error_t> error{xcb_request_check(c, cookie)}) held = false;
  }
  grab = {keycode, modifiers};
  if (!held) Release(grab);
  return held;
}

bool GlobalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  // On the root window through the grab; or on one of the program's own windows, where one
  // holds the whole keyboard (the measure tool does), which passive grabs then yield to.
  const auto* press = static_cast<const xcb_key_press_event_t*>(message);
  const uint16_t state = press->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
  for (size_t i = 0; i < grabs_.size(); ++i) {
    if (grabs_[i].keycode == 0 || grabs_[i].keycode != press->detail ||
        grabs_[i].modifiers != (state & 0xff)) {
      continue;
    }
    pressed_(static_cast<core::GlobalShortcut>(i));
    return true;
  }
  return false;
}

}  // namespace linuxui

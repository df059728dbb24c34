// A long-lived helper that the end-to-end tests run inside the same Wine desktop as the
// program under test. It answers questions that only the Win32 side can answer (window styles,
// work area, screen pixels as GDI sees them, tray icons, resource use) one line at a time, so
// that a test module pays Wine's process start-up once and then queries it in milliseconds.
//
// Protocol: one command per line on stdin, one JSON object per line on stdout. Every reply
// carries "ok"; a failed command replies {"ok":false,"error":"..."} and the probe goes on.
// Arguments are separated by spaces; a value with spaces is written in double quotes, with \"
// and \\ as escapes; key=value arguments may appear anywhere. Numbers accept 0x for hex.
//
//   ping                               the probe's own pid
//   list [title= class= pid= visible=0|1 parent=HWND]   windows, topmost first
//   info HWND | update HWND            one window | whether it waits for a repaint
//   foreground | metrics | cursor      active window | work area, screen | pointer position
//   monitors                           each monitor's rectangle, work area, device name and
//                                      size in millimetres (its DC's), primary first
//   key VK                             whether a virtual key is down
//   pixels X Y [W H]                   screen pixels as hex RGB, row by row
//   fill X Y W H RGB | repaint X Y W H   paints a rectangle of the screen in 0xRRGGBB, over
//                                      every window, as another program may | has the windows
//                                      there paint it again
//   post|send HWND MSG [WPARAM LPARAM] [wait=MS]
//   window_text HWND                   the text as the window gives it when asked (an edit
//                                      box's contents, which its title does not follow)
//   tray HWND UID                      whether that notification icon exists
//   tray_forget HWND UID               removes that icon, as a restarted shell forgets it
//   tray_claim HWND UID                adds an icon under another window's name, so that the
//                                      shell refuses that window's own attempt to add it
//   broadcast NAME                     posts the registered message NAME to every window
//   tray_add UID | tray_delete UID     an icon of the probe's own, for checking the above
//   resources PID | processes | wait PID MS
//   lock PATH [share=rwd] | unlock PATH   hold a file open for reading and writing, sharing
//                                      nothing or what share names: r read, w write, d delete
//   menu                               the open popup menu's rectangle
//   text TEXT [fg=0xRRGGBB bg=0xRRGGBB] [face=NAME height=N]   TEXT drawn as a popup menu
//                                      draws it, or in the font NAME of height N (CreateFont's:
//                                      negative for the characters' height), as pixels replies
//   quit
#include <windows.h>
// The headers below need <windows.h> first.
#include <fcntl.h>
#include <io.h>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- text ----------------------------------------------------------------------------------

std::string ToUtf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring FromUtf8(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Builds one JSON object; values that are themselves JSON go in through Raw.
class JsonObject {
 public:
  JsonObject& Raw(const char* key, const std::string& json) {
    body_ += (body_.empty() ? "" : ",") + Quote(key) + ":" + json;
    return *this;
  }
  JsonObject& Num(const char* key, long long v) { return Raw(key, std::to_string(v)); }
  JsonObject& Bool(const char* key, bool v) { return Raw(key, v ? "true" : "false"); }
  JsonObject& Str(const char* key, const std::string& v) { return Raw(key, Quote(v)); }
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

std::string JsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

std::string RectJson(const RECT& r) {
  return JsonArray({std::to_string(r.left), std::to_string(r.top), std::to_string(r.right),
                    std::to_string(r.bottom)});
}

// ---- arguments -----------------------------------------------------------------------------

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> named;

  const std::string& At(size_t i) const {
    if (i >= positional.size())
      throw std::runtime_error("missing argument " + std::to_string(i + 1));
    return positional[i];
  }
  long long Num(size_t i) const { return ParseNumber(At(i)); }
  long long NumOr(size_t i, long long fallback) const {
    return i < positional.size() ? ParseNumber(positional[i]) : fallback;
  }
  bool Has(const std::string& key) const { return named.count(key) != 0; }
  const std::string& Named(const std::string& key) const { return named.at(key); }

  static long long ParseNumber(const std::string& s) {
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0') throw std::runtime_error("not a number: " + s);
    return v;
  }
};

// Splits "cmd a key=\"b c\" 3" into the command name and its arguments. Only an "=" outside
// quotes makes a key, so a quoted value may hold one.
std::string Parse(const std::string& line, Args& args) {
  std::string name;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string token, key;
    bool quoted = false, keyed = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i < line.size()) {
        token += line[i++];
      } else if (c == '=' && !quoted && !keyed && !token.empty()) {
        key.swap(token);
        keyed = true;
      } else {
        token += c;
      }
    }
    if (name.empty()) {
      name = token;
    } else if (keyed) {
      args.named[key] = token;
    } else {
      args.positional.push_back(token);
    }
  }
  return name;
}

HWND ToHwnd(long long v) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(v));
}
long long FromHwnd(HWND h) {
  return static_cast<long long>(reinterpret_cast<intptr_t>(h));
}

// ---- windows -------------------------------------------------------------------------------

std::wstring WindowTitle(HWND hwnd) {
  wchar_t buf[512];
  int n = GetWindowTextW(hwnd, buf, 512);
  return std::wstring(buf, n > 0 ? n : 0);
}

std::wstring WindowClass(HWND hwnd) {
  wchar_t buf[256];
  int n = GetClassNameW(hwnd, buf, 256);
  return std::wstring(buf, n > 0 ? n : 0);
}

std::string WindowJson(HWND hwnd) {
  DWORD pid = 0;
  DWORD tid = GetWindowThreadProcessId(hwnd, &pid);
  RECT window{}, client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  LONG exstyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  return JsonObject()
      .Num("hwnd", FromHwnd(hwnd))
      .Str("title", ToUtf8(WindowTitle(hwnd)))
      .Str("class", ToUtf8(WindowClass(hwnd)))
      .Num("pid", pid)
      .Num("tid", tid)
      .Raw("rect", RectJson(window))
      .Raw("client", RectJson(client))
      .Num("style", static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)))
      .Num("exstyle", static_cast<DWORD>(exstyle))
      .Bool("visible", IsWindowVisible(hwnd))
      .Bool("iconic", IsIconic(hwnd))
      .Bool("topmost", (exstyle & WS_EX_TOPMOST) != 0)
      .Num("owner", FromHwnd(GetWindow(hwnd, GW_OWNER)))
      .Num("parent", FromHwnd(GetAncestor(hwnd, GA_PARENT)))
      .Text();
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// Windows matching the optional filters title=, class=, pid=, visible=1; parent=HWND lists
// that window's children instead of the top-level windows. Z-order, topmost first.
std::vector<HWND> Windows(const Args& args) {
  std::vector<HWND> all;
  if (args.Has("parent")) {
    EnumChildWindows(ToHwnd(Args::ParseNumber(args.Named("parent"))), CollectWindow,
                     reinterpret_cast<LPARAM>(&all));
  } else {
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
  }
  std::vector<HWND> out;
  for (HWND h : all) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (args.Has("title") && WindowTitle(h) != FromUtf8(args.Named("title"))) continue;
    if (args.Has("class") && WindowClass(h) != FromUtf8(args.Named("class"))) continue;
    if (args.Has("pid") && pid != Args::ParseNumber(args.Named("pid"))) continue;
    if (args.Has("visible") && (IsWindowVisible(h) != FALSE) != (args.Named("visible") != "0")) {
      continue;
    }
    out.push_back(h);
  }
  return out;
}

std::string WindowsReply(const std::vector<HWND>& hwnds) {
  std::vector<std::string> items;
  for (HWND h : hwnds) items.push_back(WindowJson(h));
  return JsonObject().Bool("ok", true).Raw("windows", JsonArray(items)).Text();
}

HWND ExistingWindow(long long v) {
  HWND h = ToHwnd(v);
  if (!IsWindow(h)) throw std::runtime_error("no such window");
  return h;
}

// ---- commands ------------------------------------------------------------------------------

std::string CmdList(const Args& args) {
  return WindowsReply(Windows(args));
}

std::string CmdInfo(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  return JsonObject().Bool("ok", true).Raw("window", WindowJson(h)).Text();
}

// Whether the window still waits for a repaint: its update region is not empty.
std::string CmdUpdate(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  RECT pending{};
  bool waiting = GetUpdateRect(h, &pending, FALSE) != FALSE;
  return JsonObject()
      .Bool("ok", true)
      .Bool("pending", waiting)
      .Raw("rect", RectJson(pending))
      .Text();
}

// How a layered window is blended with what lies behind it; "layered" is false for a window
// without WS_EX_LAYERED or one whose attributes were never set.
std::string CmdLayered(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  const bool layered = (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
                       GetLayeredWindowAttributes(h, &key, &alpha, &flags) != FALSE;
  return JsonObject()
      .Bool("ok", true)
      .Bool("layered", layered)
      .Num("alpha", layered ? alpha : 255)
      .Num("flags", layered ? flags : 0)
      .Text();
}

std::string CmdForeground(const Args&) {
  HWND h = GetForegroundWindow();
  return JsonObject()
      .Bool("ok", true)
      .Num("hwnd", FromHwnd(h))
      .Raw("window", h ? WindowJson(h) : "null")
      .Text();
}

std::string CmdMetrics(const Args&) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return JsonObject()
      .Bool("ok", true)
      .Raw("work_area", RectJson(work))
      .Num("screen_width", GetSystemMetrics(SM_CXSCREEN))
      .Num("screen_height", GetSystemMetrics(SM_CYSCREEN))
      .Raw("virtual_screen", JsonArray({std::to_string(GetSystemMetrics(SM_XVIRTUALSCREEN)),
                                        std::to_string(GetSystemMetrics(SM_YVIRTUALSCREEN)),
                                        std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
                                        std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN))}))
      .Num("monitors", GetSystemMetrics(SM_CMONITORS))
      .Num("dpi", dpi)
      .Text();
}

// Where Win32 thinks the pointer is. (Its shape cannot be read from here: another process's
// cursor handle does not open in this one; the tests read the X cursor instead.)
std::string CmdCursor(const Args&) {
  POINT pos{};
  GetCursorPos(&pos);
  return JsonObject()
      .Bool("ok", true)
      .Num("x", pos.x)
      .Num("y", pos.y)
      .Num("window", FromHwnd(WindowFromPoint(pos)))
      .Text();
}

// Whether a virtual key is down as far as the desktop's input state knows.
std::string CmdKey(const Args& args) {
  SHORT state = GetAsyncKeyState(static_cast<int>(args.Num(0)));
  return JsonObject().Bool("ok", true).Bool("down", (state & 0x8000) != 0).Text();
}

// A top-down 32-bit DIB of w x h selected into a memory DC, for drawing into and reading back.
class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h) {
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 4 * 1024 * 1024) {
      throw std::runtime_error("bad size");
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    dib_ = CreateDIBSection(screen_, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, dib_);
  }
  ~Picture() {
    SelectObject(dc_, old_);
    DeleteObject(dib_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC Dc() const { return dc_; }
  HDC Screen() const { return screen_; }

  // The reply of the pixels command: the picture as hex RGB, row by row, placed at (x, y).
  std::string Reply(int x, int y) const {
    GdiFlush();
    std::string hex;
    hex.reserve(static_cast<size_t>(w_) * h_ * 6);
    const auto* px = static_cast<const unsigned char*>(bits_);
    static const char kDigits[] = "0123456789abcdef";
    for (long long i = 0; i < static_cast<long long>(w_) * h_; ++i) {
      for (int c : {2, 1, 0}) {  // the DIB holds blue, green, red
        hex += kDigits[px[i * 4 + c] >> 4];
        hex += kDigits[px[i * 4 + c] & 15];
      }
    }
    return JsonObject()
        .Bool("ok", true)
        .Num("x", x)
        .Num("y", y)
        .Num("width", w_)
        .Num("height", h_)
        .Str("rgb", hex)
        .Text();
  }

 private:
  int w_, h_;
  HDC screen_ = nullptr, dc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Screen pixels as GDI sees them: a screen DC blitted into a top-down 32-bit DIB.
std::string CmdPixels(const Args& args) {
  int x = static_cast<int>(args.Num(0)), y = static_cast<int>(args.Num(1));
  int w = static_cast<int>(args.NumOr(2, 1)), h = static_cast<int>(args.NumOr(3, 1));
  Picture picture(w, h);
  if (!BitBlt(picture.Dc(), 0, 0, w, h, picture.Screen(), x, y, SRCCOPY)) {
    throw std::runtime_error("BitBlt failed");
  }
  return picture.Reply(x, y);
}

// The font a text is drawn in: face= at height= (as the program makes its fonts: normal
// weight, default quality), else the menu font of the system's metrics.
HFONT TextFont(const Args& args) {
  if (args.Has("face")) {
    const int height = static_cast<int>(Args::ParseNumber(args.Named("height")));
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, FromUtf8(args.Named("face")).c_str());
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

// A change of the screen that no window of the program under test makes: a rectangle
// painted straight onto the screen, until `repaint` has the windows under it paint themselves.
std::string CmdFill(const Args& args) {
  const RECT r{static_cast<LONG>(args.Num(0)), static_cast<LONG>(args.Num(1)),
               static_cast<LONG>(args.Num(0) + args.Num(2)),
               static_cast<LONG>(args.Num(1) + args.Num(3))};
  const long long rgb = args.Num(4);
  const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  HDC screen = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  const bool filled = FillRect(screen, &r, brush) != 0;
  DeleteObject(brush);
  // Reading a pixel back waits for the drawing to reach the screen: Wine holds a drawing on
  // another process's window (here the desktop's) until its next request to X.
  const bool shown = GetPixel(screen, r.left, r.top) == colour;
  ReleaseDC(nullptr, screen);
  if (!filled || !shown) throw std::runtime_error("the rectangle was not painted");
  return JsonObject().Bool("ok", true).Text();
}

std::string CmdRepaint(const Args& args) {
  const RECT r{static_cast<LONG>(args.Num(0)), static_cast<LONG>(args.Num(1)),
               static_cast<LONG>(args.Num(0) + args.Num(2)),
               static_cast<LONG>(args.Num(1) + args.Num(3))};
  if (!RedrawWindow(GetDesktopWindow(), &r, nullptr,
                    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME)) {
    throw std::runtime_error("RedrawWindow failed");
  }
  return JsonObject().Bool("ok", true).Text();
}

// A line of text as a popup menu draws it, or in the font that face= and height= name (the
// ruler's labels and numbers), in fg= on bg= (0xRRGGBB; the menu's own colours unless given),
// with a margin of bg around it (a line high) that glyphs reaching past their advance stay
// within. The tests compare it with what a menu or the ruler shows, to read its text.
std::string CmdText(const Args& args) {
  const std::wstring text = FromUtf8(args.At(0));
  const auto colour = [&](const char* key, int system) {
    if (!args.Has(key)) return GetSysColor(system);
    const long long rgb = Args::ParseNumber(args.Named(key));
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  };
  HFONT font = TextFont(args);
  HDC measure = CreateCompatibleDC(nullptr);
  HGDIOBJ measured = SelectObject(measure, font);
  SIZE size{};
  GetTextExtentPoint32W(measure, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(measure, measured);
  DeleteDC(measure);
  const int margin = size.cy;
  std::string reply;
  {
    Picture picture(size.cx + 2 * margin, size.cy + 2 * margin);
    RECT all{0, 0, size.cx + 2 * margin, size.cy + 2 * margin};
    HBRUSH back = CreateSolidBrush(colour("bg", COLOR_MENU));
    FillRect(picture.Dc(), &all, back);
    DeleteObject(back);
    HGDIOBJ old = SelectObject(picture.Dc(), font);
    SetBkMode(picture.Dc(), TRANSPARENT);
    SetTextColor(picture.Dc(), colour("fg", COLOR_MENUTEXT));
    RECT line{margin, margin, size.cx + margin, size.cy + margin};
    DrawTextW(picture.Dc(), text.c_str(), static_cast<int>(text.size()), &line,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(picture.Dc(), old);
    reply = picture.Reply(0, 0);
  }
  DeleteObject(font);
  return reply;
}

std::string CmdPost(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  BOOL ok = PostMessageW(h, static_cast<UINT>(args.Num(1)), static_cast<WPARAM>(args.NumOr(2, 0)),
                         static_cast<LPARAM>(args.NumOr(3, 0)));
  if (!ok) throw std::runtime_error("PostMessage failed");
  return JsonObject().Bool("ok", true).Text();
}

// Sends with a timeout, so that a hung or modal target cannot hang the probe.
std::string CmdSend(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  DWORD_PTR result = 0;
  UINT timeout = args.Has("wait") ? static_cast<UINT>(Args::ParseNumber(args.Named("wait"))) : 5000;
  LRESULT sent =
      SendMessageTimeoutW(h, static_cast<UINT>(args.Num(1)), static_cast<WPARAM>(args.NumOr(2, 0)),
                          static_cast<LPARAM>(args.NumOr(3, 0)), SMTO_NORMAL, timeout, &result);
  return JsonObject()
      .Bool("ok", sent != 0)
      .Bool("timed_out", sent == 0)
      .Num("result", static_cast<long long>(result))
      .Text();
}

// WM_GETTEXT, which the system carries across processes; a window that does not answer within
// five seconds gives nothing.
std::string CmdWindowText(const Args& args) {
  HWND h = ExistingWindow(args.Num(0));
  wchar_t buf[512] = {};
  DWORD_PTR length = 0;
  const LRESULT sent = SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buf),
                                           SMTO_NORMAL, 5000, &length);
  return JsonObject()
      .Bool("ok", sent != 0)
      .Str("text", ToUtf8(std::wstring(buf, sent != 0 ? std::min<DWORD_PTR>(length, 511) : 0)))
      .Text();
}

// The icon (hwnd, id), with nothing else said about it.
NOTIFYICONDATAW IconId(HWND hwnd, UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd;
  data.uID = id;
  return data;
}

// The shell answers a modify request only for an icon that it holds, so an empty modify (no
// flags: nothing changes) tells whether (hwnd, id) has an icon in the notification area.
std::string CmdTray(const Args& args) {
  NOTIFYICONDATAW data = IconId(ToHwnd(args.Num(0)), static_cast<UINT>(args.NumOr(1, 0)));
  BOOL exists = Shell_NotifyIconW(NIM_MODIFY, &data);
  return JsonObject().Bool("ok", true).Bool("exists", exists != FALSE).Text();
}

// What a restarted shell looks like to a program: its icon is gone, then "TaskbarCreated"
// arrives. These two commands stage that without restarting the shared desktop.
std::string CmdTrayForget(const Args& args) {
  NOTIFYICONDATAW data = IconId(ToHwnd(args.Num(0)), static_cast<UINT>(args.NumOr(1, 0)));
  BOOL removed = Shell_NotifyIconW(NIM_DELETE, &data);
  return JsonObject().Bool("ok", true).Bool("removed", removed != FALSE).Text();
}

std::string CmdBroadcast(const Args& args) {
  const std::wstring name = FromUtf8(args.At(0));
  const UINT message = RegisterWindowMessageW(name.c_str());
  BOOL posted = message != 0 && PostMessageW(HWND_BROADCAST, message, 0, 0);
  return JsonObject().Bool("ok", posted != FALSE).Num("message", message).Text();
}

// A hidden window of the probe's own that owns the icons that tray_add makes, so that the tray
// query can be checked against icons whose existence the test controls. It lives on a thread
// that pumps its messages, so that the shell never waits on it.
HWND TrayOwner() {
  static HWND owner = [] {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    static HWND created = nullptr;
    std::thread([ready] {
      created = CreateWindowExW(0, L"STATIC", L"Probe tray owner", WS_POPUP, 0, 0, 1, 1, nullptr,
                                nullptr, nullptr, nullptr);
      SetEvent(ready);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    }).detach();
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    return created;
  }();
  if (!owner) throw std::runtime_error("no tray owner window");
  return owner;
}

// An icon with the probe's picture and tip, for (hwnd, id).
NOTIFYICONDATAW ProbeIcon(HWND hwnd, UINT id) {
  NOTIFYICONDATAW data = IconId(hwnd, id);
  data.uFlags = NIF_ICON | NIF_TIP;
  data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wcscpy(data.szTip, L"Probe");
  return data;
}

std::string CmdTrayClaim(const Args& args) {
  NOTIFYICONDATAW data = ProbeIcon(ToHwnd(args.Num(0)), static_cast<UINT>(args.Num(1)));
  const BOOL added = Shell_NotifyIconW(NIM_ADD, &data);
  return JsonObject().Bool("ok", true).Bool("added", added != FALSE).Text();
}

std::string CmdTrayAdd(const Args& args) {
  NOTIFYICONDATAW data = ProbeIcon(TrayOwner(), static_cast<UINT>(args.Num(0)));
  if (!Shell_NotifyIconW(NIM_ADD, &data)) throw std::runtime_error("NIM_ADD failed");
  return JsonObject().Bool("ok", true).Num("hwnd", FromHwnd(data.hWnd)).Text();
}

std::string CmdTrayDelete(const Args& args) {
  NOTIFYICONDATAW data = ProbeIcon(TrayOwner(), static_cast<UINT>(args.Num(0)));
  if (!Shell_NotifyIconW(NIM_DELETE, &data)) throw std::runtime_error("NIM_DELETE failed");
  return JsonObject().Bool("ok", true).Text();
}

struct ProcessHandle {
  explicit ProcessHandle(DWORD pid)
      : handle(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid)) {
  }
  ~ProcessHandle() {
    if (handle) CloseHandle(handle);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE handle;
};

// Wine leaves PrivateUsage at 0, so private memory is also summed from the address space.
long long PrivateCommitted(HANDLE process) {
  long long total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr;
       VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
      total += static_cast<long long>(region.RegionSize);
    }
  }
  return total;
}

std::string CmdResources(const Args& args) {
  ProcessHandle process(static_cast<DWORD>(args.Num(0)));
  if (!process.handle) throw std::runtime_error("cannot open process");
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.handle, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  return JsonObject()
      .Bool("ok", true)
      .Num("private_committed", PrivateCommitted(process.handle))
      .Num("gdi_objects", GetGuiResources(process.handle, GR_GDIOBJECTS))
      .Num("user_objects", GetGuiResources(process.handle, GR_USEROBJECTS))
      .Num("private_usage", static_cast<long long>(memory.PrivateUsage))
      .Num("working_set", static_cast<long long>(memory.WorkingSetSize))
      .Num("peak_working_set", static_cast<long long>(memory.PeakWorkingSetSize))
      .Text();
}

std::string ImagePath(DWORD pid) {
  ProcessHandle process(pid);
  if (!process.handle) return {};
  wchar_t path[MAX_PATH * 2];
  DWORD size = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(process.handle, 0, path, &size)) return {};
  return ToUtf8(std::wstring(path, size));
}

// Processes with their image paths: how a test finds the Windows pid of the exe it started.
std::string CmdProcesses(const Args&) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("no process snapshot");
  std::vector<std::string> items;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    items.push_back(JsonObject()
                        .Num("pid", entry.th32ProcessID)
                        .Num("parent", entry.th32ParentProcessID)
                        .Str("exe", ToUtf8(entry.szExeFile))
                        .Str("path", ImagePath(entry.th32ProcessID))
                        .Text());
  }
  CloseHandle(snapshot);
  return JsonObject().Bool("ok", true).Raw("processes", JsonArray(items)).Text();
}

// Waits up to timeout milliseconds for a process to end and reports its exit code.
std::string CmdWait(const Args& args) {
  ProcessHandle process(static_cast<DWORD>(args.Num(0)));
  if (!process.handle) {
    return JsonObject().Bool("ok", true).Bool("ended", true).Raw("exit_code", "null").Text();
  }
  bool ended =
      WaitForSingleObject(process.handle, static_cast<DWORD>(args.NumOr(1, 0))) == WAIT_OBJECT_0;
  DWORD code = 0;
  GetExitCodeProcess(process.handle, &code);
  return JsonObject()
      .Bool("ok", true)
      .Bool("ended", ended)
      .Raw("exit_code", ended ? std::to_string(code) : "null")
      .Text();
}

// Files held open with no sharing, so that a test can make the program's writes fail.
std::map<std::wstring, HANDLE> g_locks;

std::string CmdLock(const Args& args) {
  std::wstring path = FromUtf8(args.At(0));
  if (g_locks.count(path)) throw std::runtime_error("already locked");
  DWORD share = 0;
  for (char c : args.Has("share") ? args.Named("share") : std::string()) {
    if (c == 'r')
      share |= FILE_SHARE_READ;
    else if (c == 'w')
      share |= FILE_SHARE_WRITE;
    else if (c == 'd')
      share |= FILE_SHARE_DELETE;
    else
      throw std::runtime_error("share takes r, w and d");
  }
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("CreateFile failed: " + std::to_string(GetLastError()));
  }
  g_locks[path] = file;
  return JsonObject().Bool("ok", true).Text();
}

std::string CmdUnlock(const Args& args) {
  auto it = g_locks.find(FromUtf8(args.At(0)));
  if (it == g_locks.end()) throw std::runtime_error("not locked");
  CloseHandle(it->second);
  g_locks.erase(it);
  return JsonObject().Bool("ok", true).Text();
}

// The open popup menu, if any: the system's menu window class.
std::string CmdMenu(const Args&) {
  Args filter;
  filter.named["class"] = "#32768";
  filter.named["visible"] = "1";
  std::vector<HWND> menus = Windows(filter);
  return JsonObject()
      .Bool("ok", true)
      .Bool("open", !menus.empty())
      .Raw("rect", menus.empty() ? "null" : [&] {
        RECT r{};
        GetWindowRect(menus.front(), &r);
        return RectJson(r);
      }())
      .Num("hwnd", menus.empty() ? 0 : FromHwnd(menus.front()))
      .Text();
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  // The size in millimetres that the monitor's own device context reports.
  int mm[2] = {0, 0};
  if (HDC dc = CreateDCW(L"DISPLAY", info.szDevice, nullptr, nullptr)) {
    mm[0] = GetDeviceCaps(dc, HORZSIZE);
    mm[1] = GetDeviceCaps(dc, VERTSIZE);
    DeleteDC(dc);
  }
  const std::string item = JsonObject()
                               .Raw("rect", RectJson(info.rcMonitor))
                               .Raw("work", RectJson(info.rcWork))
                               .Bool("primary", (info.dwFlags & MONITORINFOF_PRIMARY) != 0)
                               .Str("device", ToUtf8(info.szDevice))
                               .Raw("mm", JsonArray({std::to_string(mm[0]), std::to_string(mm[1])}))
                               .Text();
  auto* items = reinterpret_cast<std::vector<std::string>*>(found);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    items->insert(items->begin(), item);
  } else {
    items->push_back(item);
  }
  return TRUE;
}

std::string CmdMonitors(const Args&) {
  std::vector<std::string> items;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&items));
  return JsonObject().Bool("ok", true).Raw("monitors", JsonArray(items)).Text();
}

std::string CmdPing(const Args&) {
  return JsonObject().Bool("ok", true).Num("pid", GetCurrentProcessId()).Text();
}

using Command = std::function<std::string(const Args&)>;

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> kCommands = {
      {"ping", CmdPing},
      {"list", CmdList},
      {"info", CmdInfo},
      {"update", CmdUpdate},
      {"layered", CmdLayered},
      {"foreground", CmdForeground},
      {"metrics", CmdMetrics},
      {"monitors", CmdMonitors},
      {"cursor", CmdCursor},
      {"key", CmdKey},
      {"pixels", CmdPixels},
      {"fill", CmdFill},
      {"repaint", CmdRepaint},
      {"post", CmdPost},
      {"send", CmdSend},
      {"text", CmdText},
      {"tray", CmdTray},
      {"tray_forget", CmdTrayForget},
      {"broadcast", CmdBroadcast},
      {"resources", CmdResources},
      {"processes", CmdProcesses},
      {"wait", CmdWait},
      {"lock", CmdLock},
      {"unlock", CmdUnlock},
      {"menu", CmdMenu},
      {"window_text", CmdWindowText},
      {"tray_add", CmdTrayAdd},
      {"tray_claim", CmdTrayClaim},
      {"tray_delete", CmdTrayDelete},
  };
  return kCommands;
}

}  // namespace

int main() {
  // The tests read the whole screen with one DPI: never let Wine scale the probe's view.
  SetProcessDPIAware();
  _setmode(_fileno(stdout), _O_BINARY);  // one "\n" per reply, no "\r"
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    Args args;
    std::string name = Parse(line, args);
    if (name.empty()) continue;
    if (name == "quit") break;
    std::string reply;
    try {
      auto it = Commands().find(name);
      if (it == Commands().end()) throw std::runtime_error("unknown command: " + name);
      reply = it->second(args);
    } catch (const std::exception& e) {
      reply = JsonObject().Bool("ok", false).Str("error", e.what()).Text();
    }
    reply += '\n';
    std::fputs(reply.c_str(), stdout);
    std::fflush(stdout);
  }
  for (auto& lock : g_locks) CloseHandle(lock.second);
  return 0;
}

// A Windows program that starts another in its own console and does what a user
// at a Windows console can and a terminal cannot: press a modifier alone, or a
// Ctrl-C that the console queues as a key, and leave coloured output behind. The
// Wine console test runs arbminim.exe through it.
//
//   console_helper.exe [--earlier-output] [--other-colours] [--key NAME] PROGRAM
//
// --earlier-output writes a few lines to the console in colours of their own, then
// puts the console's colours back, before PROGRAM starts, as earlier commands in the
// same window would have; --other-colours then makes colours other than the
// console's default the current ones. Once PROGRAM has put the console input into key
// mode (line input off), --key puts a press and a release of the key NAME (see
// KEYS) into the console input. Then, when PROGRAM has read every input event, the
// helper makes the file "colours", which holds how many cells of the screen buffer
// are not in the colours that were current when PROGRAM started, and then the file
// "waiting": the sign the test waits for. A control event that reaches the console
// makes the file "control-event". The helper ends with PROGRAM's exit status.
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A key as the console reports it: its virtual key, the state of the modifiers and
// lock keys while it is down, and the character it yields.
struct Key {
    const char* name;
    WORD virtual_key;
    DWORD state_while_down;
    wchar_t character;
};

constexpr Key KEYS[] = {
    {"shift", VK_SHIFT, SHIFT_PRESSED, 0},
    {"ctrl", VK_CONTROL, LEFT_CTRL_PRESSED, 0},
    {"alt", VK_MENU, LEFT_ALT_PRESSED, 0},
    {"left-windows", VK_LWIN, ENHANCED_KEY, 0},
    {"right-windows", VK_RWIN, ENHANCED_KEY, 0},
    {"caps-lock", VK_CAPITAL, CAPSLOCK_ON, 0},
    {"num-lock", VK_NUMLOCK, NUMLOCK_ON | ENHANCED_KEY, 0},
    {"scroll-lock", VK_SCROLL, SCROLLLOCK_ON, 0},
    {"ctrl-c", 'C', LEFT_CTRL_PRESSED, L'\x03'},
};

// The colours of the earlier output, and those that --other-colours makes current;
// neither is the console's default.
constexpr WORD EARLIER_COLOURS = FOREGROUND_RED | FOREGROUND_INTENSITY | BACKGROUND_GREEN;
constexpr WORD OTHER_COLOURS = FOREGROUND_RED | FOREGROUND_GREEN | BACKGROUND_BLUE;

// A control event goes to every process of the console: the helper outlives it, so
// that it can report how PROGRAM ended, and records it. A handler, unlike ignoring
// the event, is not inherited by PROGRAM.
BOOL WINAPI outlive_control_event(DWORD /*event*/)
{
    CloseHandle(CreateFileA("control-event", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return TRUE;
}

void write_key_event(HANDLE input, const Key& key, bool down)
{
    INPUT_RECORD event{};
    event.EventType = KEY_EVENT;
    event.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    event.Event.KeyEvent.wRepeatCount = 1;
    event.Event.KeyEvent.wVirtualKeyCode = key.virtual_key;
    event.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(key.virtual_key, MAPVK_VK_TO_VSC));
    event.Event.KeyEvent.uChar.UnicodeChar = key.character;
    // A lock key's light stays on after its release; a modifier's state does not.
    const DWORD lock_lights = CAPSLOCK_ON | NUMLOCK_ON | SCROLLLOCK_ON;
    event.Event.KeyEvent.dwControlKeyState = down ? key.state_while_down : key.state_while_down & lock_lights;
    DWORD written = 0;
    WriteConsoleInputW(input, &event, 1, &written);
}

const Key* find_key(const char* name)
{
    for (const Key& key : KEYS) {
        if (std::strcmp(key.name, name) == 0) {
            return &key;
        }
    }
    return nullptr;
}

bool in_key_mode(HANDLE input)
{
    DWORD mode = 0;
    return GetConsoleMode(input, &mode) != 0 && (mode & ENABLE_LINE_INPUT) == 0;
}

bool no_input_left(HANDLE input)
{
    DWORD events = 1;
    return GetNumberOfConsoleInputEvents(input, &events) != 0 && events == 0;
}

// How many cells of the screen buffer are in other colours than colours; -1 when the buffer cannot be read.
long cells_in_other_colours(WORD colours)
{
    const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(screen, &info) == 0) {
        return -1;
    }
    long others = 0;
    std::vector<WORD> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        if (ReadConsoleOutputAttribute(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read) == 0) {
            return -1;
        }
        for (DWORD x = 0; x < read; ++x) {
            others += row[x] != colours ? 1 : 0;
        }
    }
    return others;
}

void write_earlier_output(WORD console_colours)
{
    const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
    SetConsoleTextAttribute(screen, EARLIER_COLOURS);
    const char text[] = "C:\\> dir\r\nearlier output\r\n";
    DWORD written = 0;
    WriteConsoleA(screen, text, sizeof text - 1, &written, nullptr);
    SetConsoleTextAttribute(screen, console_colours);
}

} // namespace

int main(int argc, char** argv)
{
    bool earlier_output = false;
    bool other_colours = false;
    const Key* key = nullptr;
    int next = 1;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        if (std::strcmp(argv[next], "--earlier-output") == 0) {
            earlier_output = true;
        } else if (std::strcmp(argv[next], "--other-colours") == 0) {
            other_colours = true;
        } else if (std::strcmp(argv[next], "--key") == 0 && next + 1 < argc) {
            key = find_key(argv[++next]);
            if (key == nullptr) {
                return 2;
            }
        } else {
            return 2;
        }
    }
    if (next != argc - 1) {
        return 2;
    }
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info);
    if (earlier_output) {
        write_earlier_output(info.wAttributes);
    }
    const WORD colours_at_start = other_colours ? OTHER_COLOURS : info.wAttributes;
    SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), colours_at_start);
    SetConsoleCtrlHandler(outlive_control_event, TRUE);
    std::string command_line = std::string("\"") + argv[next] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    if (CreateProcessA(argv[next], command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &program) == 0) {
        return 3;
    }
    bool key_sent = false;
    bool reported = false;
    while (WaitForSingleObject(program.hProcess, 10) == WAIT_TIMEOUT) {
        if (reported || !in_key_mode(input)) {
            continue;
        }
        if (key != nullptr && !key_sent) {
            write_key_event(input, *key, true);
            write_key_event(input, *key, false);
            key_sent = true;
        }
        if (no_input_left(input)) {
            std::ofstream("colours") << cells_in_other_colours(colours_at_start) << '\n';
            CloseHandle(CreateFileA("waiting", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            reported = true;
        }
    }
    DWORD status = 0;
    GetExitCodeProcess(program.hProcess, &status);
    return static_cast<int>(status);
}

// A Windows program that starts another in its own console and does what a user
// at a Windows console can and a terminal cannot: press Shift alone. The Wine
// console test runs arbminim.exe through it.
//
//   console_helper.exe [--earlier-output] [--shift] PROGRAM
//
// --earlier-output writes a few lines to the console before PROGRAM starts, as
// earlier commands in the same window would have. Once PROGRAM has put the console
// input into key mode (line input off), --shift puts a press and a release of Shift
// into the console input, and then, when PROGRAM has read every input event, the
// helper makes the file "waiting" in the current folder: the sign the test waits
// for. It ends with PROGRAM's exit status.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

// A Ctrl-C event goes to every process of the console: the helper outlives it, so
// that it can report how PROGRAM ended. A handler, unlike ignoring the event, is
// not inherited by PROGRAM.
BOOL WINAPI outlive_control_event(DWORD /*event*/)
{
    return TRUE;
}

void write_key_event(HANDLE input, bool down)
{
    INPUT_RECORD event{};
    event.EventType = KEY_EVENT;
    event.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    event.Event.KeyEvent.wRepeatCount = 1;
    event.Event.KeyEvent.wVirtualKeyCode = VK_SHIFT;
    event.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC));
    event.Event.KeyEvent.dwControlKeyState = down ? SHIFT_PRESSED : 0;
    DWORD written = 0;
    WriteConsoleInputW(input, &event, 1, &written);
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

} // namespace

int main(int argc, char** argv)
{
    bool earlier_output = false;
    bool shift = false;
    int next = 1;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0; ++next) {
        earlier_output = earlier_output || std::strcmp(argv[next], "--earlier-output") == 0;
        shift = shift || std::strcmp(argv[next], "--shift") == 0;
    }
    if (next != argc - 1) {
        return 2;
    }
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (earlier_output) {
        const char text[] = "C:\\> dir\r\nearlier output\r\n";
        DWORD written = 0;
        WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text - 1, &written, nullptr);
    }
    SetConsoleCtrlHandler(outlive_control_event, TRUE);
    std::string command_line = std::string("\"") + argv[next] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    if (CreateProcessA(argv[next], command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &program) == 0) {
        return 3;
    }
    bool shift_sent = false;
    bool reported = false;
    while (WaitForSingleObject(program.hProcess, 10) == WAIT_TIMEOUT) {
        if (reported || !in_key_mode(input)) {
            continue;
        }
        if (shift && !shift_sent) {
            write_key_event(input, true);
            write_key_event(input, false);
            shift_sent = true;
        }
        if (no_input_left(input)) {
            CloseHandle(CreateFileA("waiting", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            reported = true;
        }
    }
    DWORD status = 0;
    GetExitCodeProcess(program.hProcess, &status);
    return static_cast<int>(status);
}

// Whole runs of arbminim.exe with no console, as a program started from another
// without one sees it: standard input from a file, standard output to a file.
#include "program.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <windows.h>

namespace {

// An inheritable handle on a file of the work folder.
HANDLE inheritable_file(const std::string& path, DWORD access, DWORD disposition)
{
    // CreateProcessA passes on only handles marked inheritable, which the TRUE here does; its own
    // inherit argument must be TRUE as well.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string contents_of(const std::string& path)
{
    // Binary mode keeps each CR LF as two bytes, the form that as_text_output builds.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::string as_text_output(const std::string& output)
{
    std::string text;
    for (const char c : output) {
        // A line feed becomes CR LF and any other byte is kept, so "a\nb" of 3 bytes comes out as
        // 4.
        text += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return text;
}

Finished run_without_terminal(const WorkFolder& folder, const std::string& input,
                              const std::optional<std::string>& stdout_file)
{
    const std::string output_path = stdout_file.value_or(folder.path() + "\\output");
    const HANDLE in = inheritable_file(folder.add_file("input", input), GENERIC_READ, OPEN_EXISTING);
    // CREATE_ALWAYS empties a file that is already there, so old contents cannot pass for output.
    const HANDLE out = inheritable_file(output_path, GENERIC_WRITE, CREATE_ALWAYS);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored. Standard error shares the output's
    // handle, so its text lands in the same file.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    std::string command_line = "arbminim.exe";
    // DETACHED_PROCESS: the program gets no console at all.
    const BOOL started = CreateProcessA(ARBMINIM_PROGRAM, command_line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                        nullptr, folder.path().c_str(), &startup, &process);
    // The program holds its own inherited handles, so closing these does not cut it off.
    CloseHandle(in);
    CloseHandle(out);
    Finished finished{"", std::nullopt};
    if (started == 0) {
        ADD_FAILURE() << "could not start " << ARBMINIM_PROGRAM << ": error " << GetLastError();
        return finished;
    }
    const auto patience = static_cast<DWORD>(std::chrono::milliseconds(PATIENCE).count());
    if (WaitForSingleObject(process.hProcess, patience) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end by itself";
        // TerminateProcess returns before the process is gone, so a second wait follows; the exit
        // code read below is then 255.
        TerminateProcess(process.hProcess, 255);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    finished.exit_code = static_cast<int>(exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Read only after the process has ended, when its output is complete.
    finished.output = contents_of(output_path);
    return finished;
}

// A library that the tests preload into arbminim to make a read of one file, or a
// write to standard output, fail as a failing disk or device would.
//
// glibc's stdio reads and writes through calls of its own, which a preloaded
// read() or write() never sees. So the stream that fopen() gives for the file, and
// standard output, are made stdio streams (fopencookie) over the same descriptors
// whose reads or writes fail where the settings say. stdio then meets the failure
// as it meets a failing read(2) or write(2): it sets the stream's error flag.
//
// ARBMINIM_FAIL_READ_OF=name, ARBMINIM_FAIL_READ_AT=k: a stream opened on a path
//   whose last part is name hands out the file's first k bytes; the read that would
//   give byte k fails once with EIO, and later reads go on from there.
// ARBMINIM_FAIL_WRITE=n: the n-th write to standard output fails once with EIO,
//   and its bytes are lost; the writes before and after it go through.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct FailingRead {
    int descriptor;
    std::size_t failing_byte;
    std::size_t offset = 0;
    bool failed = false;
};

ssize_t read_until_failure(void* cookie, char* buffer, std::size_t size)
{
    auto& file = *static_cast<FailingRead*>(cookie);
    if (!file.failed) {
        if (file.offset == file.failing_byte) {
            file.failed = true;
            errno = EIO;
            return -1;
        }
        size = std::min(size, file.failing_byte - file.offset);
    }
    const ssize_t count = read(file.descriptor, buffer, size);
    if (count > 0) {
        file.offset += static_cast<std::size_t>(count);
    }
    return count;
}

int close_failing_read(void* cookie)
{
    auto* file = static_cast<FailingRead*>(cookie);
    const int result = close(file->descriptor);
    delete file;
    return result;
}

struct FailingWrite {
    long failing_write;
    long writes = 0;
};

ssize_t write_with_one_failure(void* cookie, const char* bytes, std::size_t size)
{
    auto& output = *static_cast<FailingWrite*>(cookie);
    if (++output.writes == output.failing_write) {
        errno = EIO;
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = write(STDOUT_FILENO, bytes + done, size - done);
        if (count < 0 && errno != EINTR) {
            return -1;
        }
        done += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    return static_cast<ssize_t>(size);
}

bool names_failing_file(std::string_view path)
{
    const char* const name = std::getenv("ARBMINIM_FAIL_READ_OF");
    if (name == nullptr) {
        return false;
    }
    const std::size_t slash = path.rfind('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1) == name;
}

[[gnu::constructor]] void make_standard_output_fail()
{
    const char* const failing_write = std::getenv("ARBMINIM_FAIL_WRITE");
    if (failing_write != nullptr) {
        stdout = fopencookie(new FailingWrite{std::strtol(failing_write, nullptr, 10)}, "w",
                             {nullptr, write_with_one_failure, nullptr, nullptr});
    }
}

} // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    using Fopen = std::FILE* (*)(const char*, const char*);
    static const auto next_fopen = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
    if (!names_failing_file(path)) {
        return next_fopen(path, mode);
    }
    const int descriptor = open(path, O_RDONLY);
    if (descriptor < 0) {
        return nullptr;
    }
    const char* const failing_byte = std::getenv("ARBMINIM_FAIL_READ_AT");
    auto* file = new FailingRead{descriptor, std::strtoul(failing_byte != nullptr ? failing_byte : "0", nullptr, 10)};
    return fopencookie(file, mode, {read_until_failure, nullptr, nullptr, close_failing_read});
}

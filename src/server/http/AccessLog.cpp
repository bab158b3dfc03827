/*
 * Turns a request entry into one text line and appends it to standard error or a file. Write
 * builds the whole line through Format before it calls the kernel. Format joins seven fields with
 * single spaces; the text fields pass through AppendPrintable, which escapes spaces, so a field
 * cannot split in two.
 */
#include "server/http/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace server {
namespace {

void AppendTime(std::string& out, std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<microseconds>(time.time_since_epoch());
    // Rounding down keeps the fraction positive before 1970: -0.25 s gives second -1 and fraction
    // 750000. After it, 1.5 s gives 1 and 500000, printed as .500000Z.
    std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(sinceEpoch).count());
    auto fraction =
        static_cast<long>((sinceEpoch - floor<std::chrono::seconds>(sinceEpoch)).count());
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char buffer[40];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    out.append(buffer, length);
    std::snprintf(buffer, sizeof buffer, ".%06ldZ", fraction);
    out += buffer;
}

void AppendPrintable(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // Space is escaped too, as %20, and a newline as %0A. A percent sign passes as it is, so
        // an escape made here looks like one the client sent.
        if (c > 0x20 && c < 0x7f) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

AccessLog::AccessLog() : fd_(STDERR_FILENO), owned_(false) {}

AccessLog::AccessLog(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640)), owned_(true) {
    // A constructor that throws gets no destructor call, so close never sees the failed
    // descriptor.
    if (fd_ < 0) {
        throw std::runtime_error("cannot open the access log " + path + ": " +
                                 std::strerror(errno));
    }
}

AccessLog::~AccessLog() {
    if (owned_) ::close(fd_);
}

void AccessLog::Write(const Entry& entry) const {
    std::string line = Format(entry);
    // A log that cannot be written must not stop the service; the line is lost.
    while (::write(fd_, line.data(), line.size()) < 0 && errno == EINTR) {
    }
}

std::string AccessLog::Format(const Entry& entry) {
    std::string line;
    line.reserve(96 + entry.target.size());
    AppendTime(line, entry.time);
    line += ' ';
    AppendPrintable(line, entry.address.empty() ? std::string_view("-") : entry.address);
    line += ' ';
    AppendPrintable(line, entry.method.empty() ? std::string_view("-") : entry.method);
    line += ' ';
    // Without a question mark find gives npos and substr keeps the whole target; "/a?b=1" becomes
    // "/a".
    std::string_view path = entry.target.substr(0, entry.target.find('?'));
    AppendPrintable(line, path.empty() ? std::string_view("-") : path);
    line += ' ' + std::to_string(entry.status) + ' ' + std::to_string(entry.bytes) + ' ' +
            std::to_string(entry.microseconds) + '\n';
    return line;
}

}  // namespace server

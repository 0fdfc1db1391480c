/*
 * Answers the game's device questions from a Linux desktop, using its network interfaces, a stored
 * random id, system files and xdg-open. A scripted reachability or a package id setting takes
 * precedence over the built-in answer. One mutex guards the cached id, the last scripted state and
 * the quit handler; the quit flag is atomic and needs no lock.
 */
#include "platform/sys/DesktopDevice.h"

#include "platform/core/Time.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Url.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/rand.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The casts matter because isspace is undefined for negative char values, which bytes above 127
// can be.
std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// 32 hex digits are the 16 random bytes made below; upper-case digits pass too.
bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The environment handed to helper programs: everything but the game's own settings, whose
// overrides may hold its secrets.
std::vector<std::string> HelperEnvironment() {
    std::vector<std::string> env;
    // rfind with position 0 looks only at the start of the entry, so a variable that merely
    // contains the prefix later is kept.
    for (char** e = environ; e && *e; ++e)
        if (std::string_view(*e).rfind("SWEETGRID_", 0) != 0) env.emplace_back(*e);
    return env;
}

}  // namespace

bool DesktopDevice::IsNetworkReachable() {
    // A scripted run (sdk_config) decides reachability over game time; each change is recorded.
    if (auto scripted = SdkConfig::ReachableAt(Time::time())) {
        std::lock_guard lock(mutex_);
        // The first scripted answer is always written, as there is nothing to compare it with.
        // Answers true, true, false write two entries.
        if (!lastScripted_ || *lastScripted_ != *scripted)
            SdkLog::Write("device", "reachability", {{"reachable", *scripted ? "true" : "false"}});
        lastScripted_ = *scripted;
        return *scripted;
    }
    // Comes before the interface check, since a machine with no network can still reach a server
    // on itself.
    std::string server = Settings::GetString("game_server_url");
    if (!server.empty() && Url::IsLoopbackHost(Url::Host(server))) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may have no address at all, so the null test has to come before the family
        // is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        // Entries of other families, such as link-layer ones, do not count as an address.
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

std::string DesktopDevice::DeviceUniqueIdentifier() {
    // Held across the file read and write, so two first calls at once can not make two different
    // ids.
    std::lock_guard lock(mutex_);
    if (!deviceId_.empty()) return deviceId_;
    const auto file = Files::DataFolder() / "device_id";
    if (auto text = Files::ReadAll(file)) {
        std::string id = trim(*text);
        if (isDeviceId(id)) return deviceId_ = id;
        Log::Warning("Stored device id is unreadable; making a new one");
    }
    unsigned char bytes[16];
    // Nothing is cached on failure, so the next call tries again.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Log::Error("Can not make a device id");
        return "";
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    // High half first: 0xA3 becomes "a3". The 16 bytes give the 32 digits that isDeviceId asks for
    // on the next start.
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 0x0F];
    }
    // Still usable for this run when the folder can not be written.
    Files::WriteAtomic(file, id + "\n");
    return deviceId_ = id;
}

std::string DesktopDevice::DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    name = trim(name);
    utsname u{};
    std::string machine = uname(&u) == 0 ? u.machine : "";
    // Reached when the product name is missing or blank, giving for example "Desktop x86_64".
    if (name.empty()) return machine.empty() ? "Desktop" : "Desktop " + machine;
    return name;
}

std::string DesktopDevice::OperatingSystem() {
    utsname u{};
    std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The line PRETTY_NAME="Some Linux 1" gives Some
            // Linux 1 followed by the kernel in brackets; without such a line the kernel stands
            // alone.
            std::string pretty = line.substr(12);
            if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
            return pretty + " (" + kernel + ")";
        }
    }
    return kernel;
}

std::string DesktopDevice::PackageIdentifier() {
    std::string id = Settings::GetString("package_id");
    return id.empty() ? std::string(kPackageIdentifier) : id;
}

bool DesktopDevice::OpenURL(std::string_view url) {
    // Written before the check, so refused addresses are recorded as well.
    SdkLog::Write("device", "open_url", {{"url", std::string(url)}});
    if (!IsOpenableURL(url)) {
        Log::Warning("Refused to open an address that is not http(s), mailto or market");
        return false;
    }
    std::string arg(url);
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    std::vector<std::string> env = HelperEnvironment();
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must stay alive and unchanged until the
    // spawn returns. The list ends with a null pointer.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, envp.data()) != 0) {
        Log::Warning("Can not open the address: xdg-open is not available");
        return false;
    }
    // Reap the helper without blocking the frame.
    std::thread([pid] {
        // Without this wait the finished helper would stay as a zombie process. The pid is
        // captured by value because OpenURL has returned by then.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // Means that xdg-open was started; its exit status is not looked at.
    return true;
}

void DesktopDevice::Quit() {
    SdkLog::Write("device", "quit");
    // Raised before the handler runs, so the handler already sees QuitRequested() as true.
    quitRequested_ = true;
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and called after it is released, so a handler may call back into
        // this object, even SetQuitHandler, without a deadlock.
        handler = quitHandler_;
    }
    if (handler) handler();
}

void DesktopDevice::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    quitHandler_ = std::move(handler);
}

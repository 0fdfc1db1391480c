// The client refuses a TLS peer it cannot verify: a loopback https server with a self-signed
// certificate must fail, never answer.
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "platform/net/Http.h"

namespace {

// A throw-away key and self-signed certificate for 127.0.0.1, written as PEM files.
bool WriteSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x = X509_new();
    if (!pkey || !x) return false;
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Offsets are seconds from now: valid at once, for one hour.
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    // The name belongs to the certificate, so adding an entry changes the certificate directly.
    // The first -1 takes the length from the terminating null.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject, signed with its own key, makes it self-signed. Signing comes last
    // because the signature covers the fields set before it.
    X509_set_issuer_name(x, name);
    bool ok = X509_sign(x, pkey, EVP_sha256()) > 0;
    FILE* c = std::fopen(cert.c_str(), "w");
    FILE* k = std::fopen(key.c_str(), "w");
    // A null cipher writes the key unencrypted, so the server can load it without a passphrase.
    ok = ok && c && k && PEM_write_X509(c, x) && PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}

TEST(HttpTls, SelfSignedLoopbackServerIsRefused) {
    // The process id keeps test processes running side by side from sharing a directory.
    auto dir = std::filesystem::temp_directory_path() / ("sweetgrid-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(WriteSelfSigned(dir / "cert.pem", dir / "key.pem"));
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    // Written on a server thread but read only after the server has stopped and its thread is
    // joined, so a plain bool is enough.
    bool answered = false;
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        answered = true;
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto request = Http::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->done() && std::chrono::steady_clock::now() < end) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The cleanup precedes the assertions on the request: a fatal one returns at once, and
    // destroying a thread that is still joinable ends the process.
    server.stop();
    thread.join();
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
    // The message must name the certificate, so a timeout or a refused connection does not pass
    // for a TLS refusal.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
    EXPECT_FALSE(answered);
}

}  // namespace

// A certificate authority made for one test run, and a server certificate for a loopback
// address (127.0.0.1 unless given) that it signs. The CA's certificate is written to a PEM file for
// the client to trust.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TestCa {
public:
    // Writes "<dir>/<name>-ca.pem".
    TestCa(const std::filesystem::path& dir, const std::string& name = "test",
           const std::string& ip = "127.0.0.1");
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::filesystem::path& CaFile() const { return caFile_; }
    // Owned by this object; valid while it lives.
    X509* ServerCert() const { return serverCert_; }
    EVP_PKEY* ServerKey() const { return serverKey_; }

private:
    EVP_PKEY* caKey_ = nullptr;
    X509* caCert_ = nullptr;
    EVP_PKEY* serverKey_ = nullptr;
    X509* serverCert_ = nullptr;
    std::filesystem::path caFile_;
};

}  // namespace testsupport

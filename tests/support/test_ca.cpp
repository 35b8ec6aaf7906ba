/*
 * Builds a self-signed CA and a server certificate signed by it, then writes the CA's certificate
 * as PEM. Names, key and extensions must be in place before each signing, since the signature
 * covers them. The object owns both keys and both certificates and frees them at its end.
 */
#include "tests/support/test_ca.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("cannot make a key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    // The context supplies the issuer and subject that some values are worked out from; "hash"
    // needs the subject's public key, so NewCert sets it first.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    // The certificate holds its own copy.
    X509_EXTENSION_free(ext);
}

X509* NewCert(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Backdated a minute to allow for clock differences; it expires after an hour.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

}  // namespace

TestCa::TestCa(const std::filesystem::path& dir, const std::string& name, const std::string& ip) {
    caKey_ = NewKey();
    const std::string caName = name + " test CA";
    caCert_ = NewCert(caKey_, caName.c_str(), 1);
    // Issuer equals subject, which makes this the root.
    X509_set_issuer_name(caCert_, X509_get_subject_name(caCert_));
    AddExtension(caCert_, caCert_, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(caCert_, caCert_, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(caCert_, caCert_, NID_subject_key_identifier, "hash");
    X509_sign(caCert_, caKey_, EVP_sha256());

    serverKey_ = NewKey();
    serverCert_ = NewCert(serverKey_, ip.c_str(), 2);
    X509_set_issuer_name(serverCert_, X509_get_subject_name(caCert_));
    AddExtension(serverCert_, caCert_, NID_basic_constraints, "critical,CA:FALSE");
    // Clients match an IP address against this extension, not the common name.
    AddExtension(serverCert_, caCert_, NID_subject_alt_name, ("IP:" + ip).c_str());
    AddExtension(serverCert_, caCert_, NID_ext_key_usage, "serverAuth");
    X509_sign(serverCert_, caKey_, EVP_sha256());

    std::filesystem::create_directories(dir);
    caFile_ = dir / (name + "-ca.pem");
    std::FILE* f = std::fopen(caFile_.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + caFile_.string());
    PEM_write_X509(f, caCert_);
    std::fclose(f);
}

TestCa::~TestCa() {
    X509_free(serverCert_);
    EVP_PKEY_free(serverKey_);
    X509_free(caCert_);
    EVP_PKEY_free(caKey_);
}

}  // namespace testsupport

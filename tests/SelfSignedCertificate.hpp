/*
 * Builds an X.509 certificate in memory and signs it as the last step, because the signature
 * covers the fields and extensions set before it. The object owns both the key and the certificate
 * and frees them together, so the pointers it hands out are valid only while it lives.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

// A throwaway certificate for 127.0.0.1, made fresh with OpenSSL for one test: an EC P-256 key,
// signed by itself, valid for a day. Nothing trusts it unless the test says so (writePem()).
class SelfSignedCertificate {
  public:
    SelfSignedCertificate() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        if (!key_ || !cert_) throw std::runtime_error("OpenSSL could not make a key or a certificate");
        // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Starting a minute in the past keeps a small clock difference from making it not yet
        // valid.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        // A client that connects by address looks for that address among the alternative names,
        // not in the CN.
        addExtension(NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(NID_basic_constraints, "critical,CA:TRUE");
        if (X509_sign(cert_, key_, EVP_sha256()) == 0) throw std::runtime_error("OpenSSL could not sign");
    }
    ~SelfSignedCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* certificate() const { return cert_; }
    EVP_PKEY* key() const { return key_; }

    // Writes the certificate as PEM, for a client that is to trust it.
    void writePem(const std::filesystem::path& file) const {
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out || PEM_write_X509(out, cert_) == 0)
            throw std::runtime_error("cannot write " + file.string());
        std::fclose(out);
    }

  private:
    void addExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // Issuer and subject are the same certificate, since it signs itself.
        X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension) throw std::runtime_error("OpenSSL could not make an extension");
        X509_add_ext(cert_, extension, -1);
        // X509_add_ext() stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};

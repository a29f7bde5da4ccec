/*
 * Computes a file's MD5 by streaming it through an OpenSSL digest in 64 KB pieces, so memory use
 * does not grow with the file's size.
 */
#include "GameScripts/Utilities/FileUtility.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

std::optional<std::string> FileUtility::GetFileMD5(const std::string& filePath)
{
    std::error_code error;
    // The error_code overload does not throw: a directory or a path that cannot be examined also
    // gives nullopt.
    if (!std::filesystem::is_regular_file(filePath, error))
        return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
        throw std::runtime_error("GetFileMD5: cannot open " + filePath);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("GetFileMD5: no MD5 digest");
    std::vector<char> buffer(64 * 1024);
    while (in)
    {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // A short last read sets the end and fail flags but not bad, so its gcount bytes are still
        // hashed before the loop ends.
        if (in.bad())
            throw std::runtime_error("GetFileMD5: cannot read " + filePath);
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    std::string text;
    for (unsigned int i = 0; i < size; ++i)
        text += fmt::format("{:02x}", digest[i]);
    return text;
}

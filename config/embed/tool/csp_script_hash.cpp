/*
 * Finds the entry page's first script element and turns it into a CSP source expression: an inline
 * script hashes its own text, and an external one hashes the page file its src names. Scripts are
 * matched with regular expressions over the raw page text, and the SHA-256 digest is
 * base64-encoded with OpenSSL.
 */
#include "csp_script_hash.hpp"

#include <algorithm>
#include <regex>

#include <openssl/evp.h>

namespace orvanta::embed {
namespace {

const page_file* find_file(const std::vector<page_file>& files, std::string_view path) {
    const auto found = std::find_if(files.begin(), files.end(), [&](const page_file& f) { return f.path == path; });
    return found == files.end() ? nullptr : &*found;
}

// The page file a script's src names: an address inside the page, without query or fragment.
std::string page_path_of(std::string source) {
    // Example: "./assets/app.js?v=2" becomes "./assets/app.js", then "/assets/app.js"; a bare
    // "app.js" gains a leading slash.
    source = source.substr(0, source.find_first_of("?#"));
    if (source.starts_with("./")) source.erase(0, 1);
    return source.starts_with("/") ? source : "/" + source;
}

}  // namespace

std::string sha256_source_expression(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &digest_size, EVP_sha256(), nullptr);
    // Base64 needs four characters for every three input bytes, rounded up, plus the terminating
    // zero that EVP_EncodeBlock writes; a 32-byte SHA-256 digest gives 44 characters.
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int encoded_size = EVP_EncodeBlock(encoded, digest, static_cast<int>(digest_size));
    return "'sha256-" + std::string(reinterpret_cast<const char*>(encoded), encoded_size) + "'";
}

std::optional<std::string> csp_script_hash(const std::vector<page_file>& files) {
    const page_file* entry = find_file(files, entry_page_path);
    if (entry == nullptr) return std::nullopt;

    static const std::regex script_element(R"re(<script\b([^>]*)>([\s\S]*?)</script\s*>)re", std::regex::icase);
    static const std::regex source_attribute(R"re(\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re", std::regex::icase);

    const std::string page(entry->bytes.begin(), entry->bytes.end());
    for (std::sregex_iterator script(page.begin(), page.end(), script_element), end; script != end; ++script) {
        const std::string attributes = (*script)[1];
        std::smatch source;
        // A script without src counts as inline, even with an empty body, and ends the search.
        if (!std::regex_search(attributes, source, source_attribute)) {
            const std::string inline_text = (*script)[2];
            return sha256_source_expression(
                std::span(reinterpret_cast<const std::uint8_t*>(inline_text.data()), inline_text.size()));
        }
        const std::string address = source[1].matched ? source[1] : source[2].matched ? source[2] : source[3];
        // A src that names no file in the folder, such as an external address, is passed over and
        // the next script is tried.
        if (const page_file* bundle = find_file(files, page_path_of(address)))
            return sha256_source_expression(bundle->bytes);
    }
    return std::nullopt;
}

}  // namespace orvanta::embed

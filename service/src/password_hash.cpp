/*
 * Hashes and checks passwords with PBKDF2-HMAC-SHA256, stored as one text of four '$'-separated
 * fields: scheme, iteration count, salt in hex and the 32-byte hash in hex. hash_password draws a
 * fresh random salt on each call. verify_password parses a stored text, derives again with the
 * stored salt and iteration count, and compares in constant time. Because the count is read back
 * from the text, a hash stored with a count other than password_hash_iterations still verifies.
 */
#include "password_hash.hpp"

#include "secure_random.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvanta_service {
namespace {

constexpr std::string_view scheme = "pbkdf2-sha256";
constexpr std::size_t salt_bytes = 16;
constexpr std::size_t hash_bytes = 32;

struct stored_hash {
  int iterations = 0;
  std::vector<unsigned char> salt;
  std::vector<unsigned char> hash;
};

// Throws when OpenSSL reports failure; otherwise returns hash_bytes bytes.
std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
  std::vector<unsigned char> out(hash_bytes);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return out;
}

// Needs a non-empty, even-length text. Each pair is read in base 16 in either letter case, so "0a"
// and "0A" both give 10; a sign or any other character fails the pair.
std::optional<std::vector<unsigned char>> from_hex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc{} || end != text.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

std::optional<stored_hash> parse(std::string_view stored) {
  // Each call returns the text up to the next '$' and drops it. Once no '$' is left the rest is
  // returned, and later calls give empty fields, which from_hex rejects.
  auto next_field = [&stored]() {
    auto cut = stored.find('$');
    auto field = stored.substr(0, cut);
    stored = cut == std::string_view::npos ? std::string_view{} : stored.substr(cut + 1);
    return field;
  };
  if (next_field() != scheme) return std::nullopt;
  stored_hash parsed;
  auto iterations = next_field();
  auto [end, error] = std::from_chars(iterations.data(), iterations.data() + iterations.size(), parsed.iterations);
  // The iteration count must be a plain positive number with nothing after it.
  if (error != std::errc{} || end != iterations.data() + iterations.size() || parsed.iterations < 1) {
    return std::nullopt;
  }
  auto salt = from_hex(next_field());
  auto hash = from_hex(next_field());
  // The hash must be exactly 32 bytes, so verify_password can compare a fixed length; the salt may
  // be any non-empty even length.
  if (!salt || !hash || hash->size() != hash_bytes) return std::nullopt;
  parsed.salt = std::move(*salt);
  parsed.hash = std::move(*hash);
  return parsed;
}

}  // namespace

std::string hash_password(std::string_view password) {
  auto salt_text = random_hex(salt_bytes);
  // The salt is kept as hex text for storage and decoded to bytes for the derivation, so the
  // stored text and the bytes used agree.
  auto salt = *from_hex(salt_text);
  auto hash = derive(password, salt, password_hash_iterations);
  return std::string(scheme) + "$" + std::to_string(password_hash_iterations) + "$" + salt_text + "$" +
         to_hex(hash.data(), hash.size());
}

bool verify_password(std::string_view password, std::string_view stored) {
  auto parsed = parse(stored);
  if (!parsed) return false;
  auto candidate = derive(password, parsed->salt, parsed->iterations);
  // CRYPTO_memcmp takes the same time whichever bytes differ, so the compare does not reveal how
  // much of the hash matched.
  return CRYPTO_memcmp(candidate.data(), parsed->hash.data(), hash_bytes) == 0;
}

}  // namespace orvanta_service

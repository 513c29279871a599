/*
 * Keeps the tokens for network access in a text file that holds only their hashes. Reading checks
 * the file itself before its lines and gives either every token or a refusal. Adding goes through
 * the same reading first, so a refused file is never extended, then draws random bytes, appends
 * the hash and hands the token out once. Looking up hashes what was presented and compares it with
 * the stored hashes.
 */
#include "setup/access_tokens.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files/line_appending.h"

namespace tarvok::setup {
namespace {

// High half of each byte first, so 0x3f gives "3f" and n bytes give 2n digits.
std::string hex_of(const unsigned char* bytes, std::size_t n) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0xF]);
  }
  return out;
}

// Equal strings of equal length, without telling by the time taken where they differ.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differing bits gather in diff and no later byte can clear them, so the loop needs no early
  // exit.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Capital digits are refused because hashes are compared as text, and "AB" would not match "ab".
bool hex_hash(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> unsafe_file(const std::filesystem::path& file) {
  struct stat st {};
  // lstat looks at a symbolic link itself, so a link is refused as no regular file even when its
  // target would pass.
  if (::lstat(file.c_str(), &st) != 0) return file.string() + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return file.string() + " is not a regular file";
  // Any group or other permission bit refuses the file: 0640 leaves 040 and is reported as mode
  // 640, while 0600 and 0400 pass.
  if ((st.st_mode & 077) != 0) {
    return file.string() + " may be read by others than its owner (mode " +
           std::to_string((st.st_mode >> 6) & 7) + std::to_string((st.st_mode >> 3) & 7) +
           std::to_string(st.st_mode & 7) + "): chmod 600 it";
  }
  if (st.st_uid != ::geteuid()) return file.string() + " belongs to another user";
  return std::nullopt;
}

}  // namespace

std::string_view role_name(access_role role) { return role == access_role::operator_role ? "operator" : "viewer"; }

std::optional<access_role> role_named(std::string_view name) {
  if (name == "viewer") return access_role::viewer;
  if (name == "operator") return access_role::operator_role;
  return std::nullopt;
}

bool usable_token_name(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

token_file read_token_file(const std::filesystem::path& file) {
  token_file result;
  std::error_code ec;
  // The link is not followed here either: a dangling one counts as present and is refused below,
  // not taken for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return result;
  if (auto unsafe = unsafe_file(file)) {
    result.refusal = *unsafe;
    return result;
  }
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // A line of blanks alone is not empty: it yields no name and refuses the file.
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    std::string name, role, hash, more;
    words >> name >> role >> hash;
    const auto r = role_named(role);
    // A fourth word is an error too. One bad line drops the tokens already read, so no caller
    // works with half a list.
    if (!usable_token_name(name) || !r || !hex_hash(hash) || (words >> more)) {
      result.refusal = file.string() + ": line " + std::to_string(number) + " is no \"NAME ROLE HASH\" line";
      result.tokens.clear();
      return result;
    }
    result.tokens.push_back({name, *r, hash});
  }
  return result;
}

new_token add_token(const std::filesystem::path& file, std::string_view name, access_role role) {
  // A blank in the name would shift the role and hash when the line is read back.
  if (!usable_token_name(name)) return {"", "a token's name is letters, digits, '.', '_' and '-', at most 64"};
  const token_file present = read_token_file(file);
  if (present.refusal) return {"", *present.refusal};
  for (const access_token& t : present.tokens) {
    if (t.name == name) return {"", "a token named " + std::string(name) + " is there already"};
  }
  std::array<unsigned char, 32> random{};
  if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
    return {"", std::string("no random bytes for a token: ") + std::strerror(errno)};
  }
  // 32 random bytes become 64 digits. The hash is taken over this text, not the bytes, because
  // find_token hashes the text presented.
  const std::string token = hex_of(random.data(), random.size());
  const std::string line = std::string(name) + " " + std::string(role_name(role)) + " " + platform::sha256_hex(token) + "\n";
  // The token is returned only once its line is written; afterwards the file cannot give it back.
  if (const auto failure = platform::append_line(file, line)) return {"", file.string() + ": " + failure->reason()};
  return {token, ""};
}

const access_token* find_token(const std::vector<access_token>& tokens, std::string_view presented) {
  // Refused before hashing, so even a line holding the hash of an empty text matches nobody.
  if (presented.empty()) return nullptr;
  const std::string hash = platform::sha256_hex(presented);
  const access_token* found = nullptr;
  for (const access_token& t : tokens) {
    // The loop goes on after a match, so of two lines with equal hashes the last counts. The
    // pointer refers into `tokens` and lasts only while that vector is unchanged.
    if (same(t.hash, hash)) found = &t;
  }
  return found;
}

}  // namespace tarvok::setup

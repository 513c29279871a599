// Who may act over the network: tarvok.tokens, one line per token with its
// name, its role (viewer or operator) and the SHA-256 of the token, never the
// token itself. The file is read only when nobody but its owner can read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok::setup {

enum class access_role { viewer, operator_role };

struct access_token {
  std::string name;
  access_role role = access_role::viewer;
  std::string hash;  // SHA-256 of the token, lower-case hexadecimal
};

struct token_file {
  std::vector<access_token> tokens;
  std::optional<std::string> refusal;  // why the file cannot be used (others may read it, a line that does not read)
};

std::string_view role_name(access_role role);
std::optional<access_role> role_named(std::string_view name);
// A token's name: letters, digits, '.', '_' and '-', at most 64.
bool usable_token_name(std::string_view name);

// A missing file is no tokens at all.
token_file read_token_file(const std::filesystem::path& file);
// Makes a token for `name` and `role`, adds its line (making the file, 0600,
// when it is missing) and returns the token; or why it could not.
struct new_token {
  std::string token;
  std::string refusal;
};
new_token add_token(const std::filesystem::path& file, std::string_view name, access_role role);

// The token whose hash is that of `presented`; null for none.
const access_token* find_token(const std::vector<access_token>& tokens, std::string_view presented);

}  // namespace tarvok::setup

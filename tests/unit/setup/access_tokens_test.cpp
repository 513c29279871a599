// Tokens for the HTTP face: made once and kept only as their hashes, in a
// file its owner alone may read; the token presented finds its name and role.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "setup/access_tokens.h"
#include "unit/scratch_folder.h"

namespace tarvok::setup {
namespace {

// The file member is only a path; nothing here creates it, so each test starts without a token
// file and its first add_token makes one. It is built from folder, which must stay declared above
// it.
struct AccessTokens : ::testing::Test {
  testing::scratch_folder folder{"tarvok-tokens"};
  std::filesystem::path file = folder.path() / "tarvok.tokens";
  std::string text() const {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(AccessTokens, ATokenIsKeptAsItsHashAndFindsItsNameAndRole) {
  const new_token noc = add_token(file, "noc-script", access_role::operator_role);
  const new_token wall = add_token(file, "wall", access_role::viewer);
  ASSERT_TRUE(noc.refusal.empty()) << noc.refusal;
  ASSERT_TRUE(wall.refusal.empty()) << wall.refusal;
  EXPECT_EQ(noc.token.size(), 64u);
  EXPECT_NE(noc.token, wall.token);
  EXPECT_EQ(text().find(noc.token), std::string::npos) << "never the token itself";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: 0600 is read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const token_file read = read_token_file(file);
  ASSERT_FALSE(read.refusal.has_value()) << *read.refusal;
  const access_token* found = find_token(read.tokens, noc.token);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "noc-script");
  EXPECT_EQ(found->role, access_role::operator_role);
  EXPECT_EQ(find_token(read.tokens, wall.token)->role, access_role::viewer);
  // Without its first character the token has 63 of its 64, and a partial match must not count.
  EXPECT_EQ(find_token(read.tokens, noc.token.substr(1)), nullptr);
  EXPECT_EQ(find_token(read.tokens, ""), nullptr);
}

TEST_F(AccessTokens, NamesRolesAndDuplicatesThatAreRefused) {
  EXPECT_FALSE(add_token(file, "bad name", access_role::viewer).refusal.empty());
  EXPECT_FALSE(add_token(file, "", access_role::viewer).refusal.empty());
  EXPECT_FALSE(add_token(file, std::string(65, 'a'), access_role::viewer).refusal.empty());
  EXPECT_TRUE(add_token(file, "ops", access_role::viewer).refusal.empty());
  // The role differs from the first ops, so the refusal goes by the name alone.
  EXPECT_FALSE(add_token(file, "ops", access_role::operator_role).refusal.empty()) << "one token a name";
  EXPECT_EQ(role_named("operator"), access_role::operator_role);
  EXPECT_EQ(role_named("admin"), std::nullopt);
}

TEST_F(AccessTokens, AFileOthersCanReadOrThatDoesNotReadIsRefused) {
  ASSERT_TRUE(add_token(file, "ops", access_role::viewer).refusal.empty());
  // Group read, others' read, then both: either bit alone is enough for a refusal.
  for (const mode_t mode : {0640, 0604, 0644}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    const token_file read = read_token_file(file);
    ASSERT_TRUE(read.refusal.has_value());
    EXPECT_NE(read.refusal->find("chmod 600"), std::string::npos) << *read.refusal;
    EXPECT_TRUE(read.tokens.empty());
  }
  // Back to the accepted mode, so that the next refusal can only come from the contents.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  std::ofstream(file, std::ios::app) << "half a line\n";
  const token_file read = read_token_file(file);
  ASSERT_TRUE(read.refusal.has_value());
  EXPECT_NE(read.refusal->find("line 2"), std::string::npos) << *read.refusal;
  EXPECT_TRUE(read.tokens.empty());
  EXPECT_FALSE(read_token_file(folder.path() / "none").refusal.has_value()) << "no file is no tokens";
}

}  // namespace
}  // namespace tarvok::setup

// What --db and --db-password-file take: a file or a PostgreSQL URI, never a password on the
// command line, and no password repeated in a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "server/db/DbTarget.h"

namespace hall::server::test {
namespace {

namespace fs = std::filesystem;

// The word that must not turn up in a message. All three tests put it into their input and then
// search the output for it, or compare against it.
constexpr const char* kSecret = "s3cr3t-word";

TEST(DbTargetTest, FilesAndUrisAreToldApartAndPasswordsInTheUriRefused) {
    struct Case {
        std::string text;
        std::optional<Dialect> dialect;  // nothing: refused
    };
    const std::string secret = kSecret;
    for (const Case& c : {
             Case{"hall.db", Dialect::Sqlite},
             Case{"/var/lib/hall/hall.db", Dialect::Sqlite},
             // A relative path that merely mentions the scheme is still a file.
             Case{"data/postgres://x", Dialect::Sqlite},
             Case{"postgres://hall@db.example:5432/hall", Dialect::Postgres},
             Case{"postgresql://hall@127.0.0.1/hall?sslmode=require", Dialect::Postgres},
             Case{"postgresql://hall@/hall?host=/run/postgresql", Dialect::Postgres},
             Case{"postgres://hall:" + secret + "@db.example/hall", std::nullopt},
             Case{"postgresql://hall@db.example/hall?password=" + secret, std::nullopt},
             Case{"postgresql://hall@db.example/hall?nosuchoption=" + secret, std::nullopt},
             Case{"", std::nullopt},
         }) {
        std::string error;
        auto target = ParseDbTarget(c.text, &error);
        // This has to stop the test on a mismatch: the branch below dereferences c.dialect, which
        // holds a value only when both sides agree that the text was accepted.
        ASSERT_EQ(target.has_value(), c.dialect.has_value()) << c.text << ": " << error;
        if (target) {
            EXPECT_EQ(target->dialect, *c.dialect) << c.text;
            // The location is the text exactly as given, with the scheme, the options and the
            // relative path left in place.
            EXPECT_EQ(target->location, c.text);
            EXPECT_TRUE(target->password.empty());
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
            // Three of the refused texts carry the secret, so an error that quotes its input would
            // be caught here. For the empty text only the check above says anything.
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
        }
    }
}

TEST(DbTargetTest, APasswordFileGivesItsFirstLine) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("hall-db-target-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::optional<std::string> content;   // nothing: no such file
        std::optional<std::string> password;  // nothing: refused
    };
    for (const Case& c : {
             Case{"plain", std::string(kSecret) + "\n", kSecret},
             Case{"crlf", std::string(kSecret) + "\r\nsecond line\n", kSecret},
             Case{"no-newline", std::string(kSecret), kSecret},
             Case{"empty", std::string(), std::nullopt},
             Case{"blank-first-line", "\n" + std::string(kSecret), std::nullopt},
             Case{"missing", std::nullopt, std::nullopt},
         }) {
        const fs::path file = dir / c.name;
        // Without content no file is written, so the "missing" case meets a path that does not
        // exist.
        if (c.content) {
            // Binary mode puts "\r\n" into the file byte for byte on every platform. The stream is
            // a temporary, so it is flushed and closed at the end of this statement, before the
            // file is read.
            std::ofstream(file, std::ios::binary) << *c.content;
        }
        std::string error;
        auto password = ReadPasswordFile(file, &error);
        // Two empty optionals compare equal, so this one line covers refusals and exact passwords.
        // The "crlf" case must give the bare word: neither the '\r' nor the second line may stay.
        EXPECT_EQ(password, c.password) << c.name << ": " << error;
        if (!password) {
            // The case's name is also its file name, so finding it shows that the error says which
            // file was at fault.
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
        }
    }
    fs::remove_all(dir);
}

// The program itself: refused before anything is opened, with the reason and without the word.
TEST(DbTargetTest, TheServerRefusesAPasswordOnItsCommandLine) {
    // The single quotes hand the URI to the program as one argument, untouched by the shell.
    // popen() reads standard output only, so 2>&1 is needed to see the error text too.
    const std::string command = std::string(HALL_BIN_DIR) + "/hall-server --db 'postgres://hall:" + kSecret +
                                "@127.0.0.1:1/hall' --content . 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = pclose(pipe);
    // The exit code means something only after a normal exit, so a death by signal has to end the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    // An exact code also tells a refusal from a program that could not be found, for which the
    // shell answers 127.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("password"), std::string::npos) << output;
    EXPECT_EQ(output.find(kSecret), std::string::npos) << output;
}

}  // namespace
}  // namespace hall::server::test

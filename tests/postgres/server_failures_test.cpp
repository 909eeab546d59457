// What a payroll user sees when the server is not there for him: a wrong
// password, an unknown database, no server at the address, or a server that
// stops in the middle of a run. Each names the server (never the password),
// ends with the database exit status, leaves no return file, and leaves the
// database as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <streambuf>

#include "platform/database/Query.h"
#include "tests/postgres/tool_runs.h"

namespace iras::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kExitDatabase = 4;  // README: the database or the submission engine failed

TEST(ServerRefusesTheConnection, MessageNamesServerAndCauseAndTheExitStatusIsTheDatabasesOne) {
    IRAS_REQUIRE_POSTGRES();
    PostgresServer& server = PostgresEnvironment::Get().Server();
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    const int unused = FreeLoopbackPort();
    struct Case {
        std::string uri;
        std::string message;
    };
    const std::vector<Case> cases = {
        {server.Uri("sample", "wrong-secret"),
         "The password of user \"payroll\" was refused by the PostgreSQL server " + address + ", database \"sample\"."},
        {server.Uri("nosuchdb"), "The database \"nosuchdb\" does not exist on the PostgreSQL server " + address + "."},
        {"postgresql://payroll:payroll-secret@127.0.0.1:" + std::to_string(unused) + "/sample",
         "Cannot reach the PostgreSQL server 127.0.0.1:" + std::to_string(unused) +
             ", database \"sample\": is the server running, and are its address and port right?"},
    };
    const fs::path out = PostgresEnvironment::Get().Folder() / "refused";
    for (const Case& c : cases) {
        const ToolResult run = RunTool(GenerateArgs(c.uri, "ADMIN", "IR8AYA2025", 2024, "cur-ir8a", false, out));
        EXPECT_EQ(run.status, kExitDatabase) << c.uri;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.uri;
        EXPECT_THAT(run.err, Not(HasSubstr("payroll-secret")));
        EXPECT_THAT(run.err, Not(HasSubstr("wrong-secret")));
    }
    // init-db says the same.
    const ToolResult init = RunTool({"init-db", server.Uri("nosuchdb")});
    EXPECT_EQ(init.status, kExitDatabase);
    EXPECT_THAT(init.err, HasSubstr("The database \"nosuchdb\" does not exist"));
}

TEST(InitDbOnServer, MakesTheTablesInAnEmptyDatabaseOnceAndRefusesThemAgain) {
    IRAS_REQUIRE_POSTGRES();
    PostgresServer& server = PostgresEnvironment::Get().Server();
    server.CreateDatabase("fresh");
    const ToolResult first = RunTool({"init-db", server.Uri("fresh")});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.err, HasSubstr("Created the payroll tables in the PostgreSQL server 127.0.0.1:" +
                                     std::to_string(server.Port()) + ", database \"fresh\"."));
    EXPECT_THAT(first.err, Not(HasSubstr("payroll-secret")));
    const ToolResult again = RunTool({"init-db", server.Uri("fresh"), "--sample"});
    EXPECT_EQ(again.status, kExitDatabase);
    EXPECT_THAT(again.err, HasSubstr("The payroll tables already exist in the PostgreSQL server"));
}

// An output stream that calls an action once the n-th line holding a text has
// been written to it.
class Tripwire : public std::stringbuf {
public:
    Tripwire(std::string text, int occurrence, std::function<void()> action)
        : text_(std::move(text)), left_(occurrence), action_(std::move(action)) {}

protected:
    int sync() override { return 0; }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        const std::streamsize written = std::stringbuf::xsputn(data, count);
        if (left_ > 0 && std::string(data, static_cast<std::size_t>(count)).find(text_) != std::string::npos &&
            --left_ == 0) {
            action_();
        }
        return written;
    }

private:
    std::string text_;
    int left_;
    std::function<void()> action_;
};

// Every row of the payroll's own tables (the users' view tables aside), as text.
std::string Snapshot(const std::string& uri) {
    db::ConnectionRegistry::Register("snapshot", {db::PostgresDriver, uri, false});
    db::Query tables("snapshot");
    tables.SetSQL("SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tablename NOT LIKE 'view%' "
                  "ORDER BY tablename");
    tables.Open();
    std::string text;
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const std::string table = tables.FieldByName("tablename").AsString();
        db::Query rows("snapshot");
        rows.SetSQL("SELECT CAST(t AS TEXT) AS r FROM " + table + " t ORDER BY 1");
        rows.Open();
        text += table + "\n";
        for (rows.First(); !rows.Eof(); rows.Next()) text += rows.FieldByName("r").AsString() + "\n";
    }
    tables.Close();
    db::ConnectionRegistry::Unregister("snapshot");
    return text;
}

TEST(ServerStopsDuringARun, TheRunNamesTheServerWritesNoFileAndTheDatabaseIsAsItWas) {
    IRAS_REQUIRE_POSTGRES();
    PostgresServer& server = PostgresEnvironment::Get().Server();
    server.CreateDatabase("stopped", "sample");
    const std::string uri = server.Uri("stopped");
    const std::string before = Snapshot(uri);

    // The run has checked the user's rights, listed the employers and
    // recorded its employer and year when it starts reading the IR8A data:
    // there the server goes away.
    const fs::path out = PostgresEnvironment::Get().Folder() / "stopped";
    Tripwire tripwire("PROCESSING IR8A INFORMATION", 1, [&server] { server.Stop(); });
    std::ostream log(&tripwire);
    const ToolResult run = RunTool(GenerateArgs(uri, "ADMIN", "IR8AYA2025", 2024, "cur-ir8a", false, out), &log);
    const bool restarted = server.Resume();
    ASSERT_TRUE(restarted) << server.Problem() << tripwire.str() << run.err;

    EXPECT_EQ(run.status, kExitDatabase);
    EXPECT_THAT(run.err, HasSubstr("The connection to the PostgreSQL server 127.0.0.1:" + std::to_string(server.Port()) +
                                 ", database \"stopped\" was lost"));
    EXPECT_TRUE(FilesIn(out / "files").empty()) << "a return file was left behind";
    EXPECT_EQ(Snapshot(uri), before);
}

}  // namespace
}  // namespace iras::testing

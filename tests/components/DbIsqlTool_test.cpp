// dbisql run in-process: what each command line, script and data source gives
// as exit status, log line and database content.

#include "components/DbIsqlTool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "tests/components/ComponentsTestSupport.h"

namespace iras::testing {
namespace {

class DbIsqlTool : public ScriptFolder {
protected:
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunDbIsql(args, out_, err_);
    }
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST(DataSourceConfig, SchemeNamesTheDriverAndAnythingElseIsAnSqliteFile) {
    const struct {
        const char* dataSource;
        const char* driver;
    } cases[] = {
        {"/srv/payroll/kova.db", "sqlite"},
        {"kova.db", "sqlite"},
        {"./odd://name.db", "sqlite"},  // a folder named "odd:", not a scheme
        {"postgresql://db.example/payroll", "postgresql"},
        {"PostgreSQL://db.example/payroll", "postgresql"},
    };
    for (const auto& c : cases) {
        const db::ConnectionConfig config = DataSourceConfig(c.dataSource);
        EXPECT_EQ(config.driver, c.driver) << c.dataSource;
        EXPECT_EQ(config.location, c.dataSource);
        EXPECT_FALSE(config.create) << "dbisql never makes a database";
    }
}

TEST_F(DbIsqlTool, ScriptAndDataSourceGiveStatusLogLineAndRows) {
    const struct {
        const char* name;
        const char* script;  // nullptr: no script file
        const char* dataSource;
        int status;
        const char* logLine;
        const char* staffAfter;
    } cases[] = {
        {"runs in the payroll's dialect and commits",
         "INSERT INTO Staff VALUES (1, 'Lim');\n"
         "INSERT INTO Staff SELECT 2, IF 1 = 1 THEN 'Ong' ELSE 'Bad' ENDIF;\n",
         "{dir}/payroll.db", 0, "The script ran as one transaction and was committed.", "Lim,Ong"},
        {"a failing statement undoes those before it",
         "INSERT INTO Staff VALUES (1, 'Lim');\nINSERT INTO Staff VALUES (1, 'Lim again');\n", "{dir}/payroll.db",
         4, "Error in the script; nothing of it was applied: ", ""},
        {"a syntax error undoes those before it",
         "INSERT INTO Staff VALUES (1, 'Lim');\nINSRT INTO Staff VALUES (2, 'Ong');\n", "{dir}/payroll.db", 4,
         "statement 2 of the script: INSRT", ""},
        {"a script with its own transactions keeps what it committed",
         "BEGIN;\nINSERT INTO Staff VALUES (1, 'Lim');\nCOMMIT;\nINSERT INTO Staff VALUES (1, 'Dup');\n",
         "{dir}/payroll.db", 4, "which manages its own transactions (what it committed before the error stays)",
         "Lim"},
        {"missing script", nullptr, "{dir}/payroll.db", 2,
         "Error: the script file \"{dir}/load.sql\" does not exist.", ""},
        {"unknown database file", "INSERT INTO Staff VALUES (1, 'Lim');", "{dir}/nope.db", 3,
         "Error: the data source \"{dir}/nope.db\" cannot be opened: The database file \"{dir}/nope.db\" does "
         "not exist.",
         ""},
        {"unknown database engine", "INSERT INTO Staff VALUES (1, 'Lim');", "mysql://db.example/payroll", 3,
         "There is no database driver \"mysql\"", ""},
        {"a server that cannot be reached is named without the URI's password",
         "INSERT INTO Staff VALUES (1, 'Lim');", "postgresql://payroll:secret@127.0.0.1:1/payroll", 3,
         "Error: the data source the PostgreSQL server 127.0.0.1:1, database \"payroll\" cannot be opened", ""},
        {"a data source that is no database", "INSERT INTO Staff VALUES (1, 'Lim');", "{dir}/load.sql", 3,
         "is not a database", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::OpenConnection(db::ConnectionConfig{"sqlite", database_, false})->ExecScript("DELETE FROM Staff;");
        const fs::path script = folder_ / "load.sql";
        fs::remove(script);
        fs::remove(DbIsqlLogFile(script));
        if (c.script) WriteText(script, c.script);

        const std::string dataSource = InFolder(c.dataSource, folder_);
        EXPECT_EQ(Run({"-c", "uid=ADMIN;pwd=secret;dsn=" + dataSource, "-q", script.string()}), c.status);
        const std::string log = ReadText(folder_ / "load.sql.log");
        EXPECT_NE(log.find(InFolder(c.logLine, folder_)), std::string::npos) << log;
        EXPECT_NE(log.find("dbisql ended with status " + std::to_string(c.status) + "."), std::string::npos) << log;
        EXPECT_EQ(log.find("secret"), std::string::npos) << "the password is never logged";
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(std::regex_search(line, std::regex(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d \s*\S)"))) << line;
        }
        EXPECT_EQ(StaffNames(), c.staffAfter);
        EXPECT_FALSE(fs::exists(folder_ / "nope.db")) << "an unknown database is not created";
    }
}

TEST_F(DbIsqlTool, BadCommandLineIsLoggedBesideTheScriptOrToldOnStderr) {
    WriteText(folder_ / "load.sql", "INSERT INTO Staff VALUES (1, 'Lim');");
    const std::string script = (folder_ / "load.sql").string();
    const std::string dsn = "dsn=" + database_;
    const struct {
        std::vector<std::string> args;
        const char* problem;
        bool inLog;  // otherwise on stderr: no script, so no log
    } cases[] = {
        {{"-q", script}, "Error: no connection is given", true},
        {{"-c", "uid=ADMIN;pwd=secret", "-q", script}, "Error: the connection text names no data source", true},
        {{"-c", "uid=ADMIN;host=x;" + dsn, "-q", script}, "the connection text has the unknown key \"host\"", true},
        {{"-c", "uid=ADMIN;" + dsn + ";junk", "-q", script}, "has \"junk\" where a key=value pair belongs", true},
        {{"-c", dsn, "-x", script}, "Error: unknown option \"-x\"", true},
        {{"-c", dsn, "-q"}, "dbisql: no script file is given.", false},
        {{"-c"}, "dbisql: -c needs the connection text", false},
        {{script, "-c", dsn, "{dir}/other.sql"},
         "Error: dbisql runs one script file, but the command line names 2: \"{dir}/load.sql\" "
         "\"{dir}/other.sql\". A path with blanks must be put in double quotes.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        fs::remove(folder_ / "load.sql.log");
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(InFolder(arg, folder_));
        EXPECT_EQ(Run(args), 1);
        const std::string told = c.inLog ? ReadText(folder_ / "load.sql.log") : err_.str();
        EXPECT_NE(told.find(InFolder(c.problem, folder_)), std::string::npos) << told;
        EXPECT_EQ(StaffNames(), "") << "nothing runs on a bad command line";
    }
    // Keys are read without regard to case, in their long form too.
    EXPECT_EQ(Run({"-c", " UserID = ADMIN ; Password=x; DataSourceName=" + database_ + ";", "-q", script}), 0);
    EXPECT_EQ(StaffNames(), "Lim");
}

TEST_F(DbIsqlTool, UnwritableLogStopsTheRunBeforeAnythingIsApplied) {
    WriteText(folder_ / "load.sql", "INSERT INTO Staff VALUES (1, 'Lim');");
    fs::create_directory(folder_ / "load.sql.log");  // where the log belongs, even for root
    EXPECT_EQ(Run({"-c", "dsn=" + database_, "-q", (folder_ / "load.sql").string()}), 5);
    EXPECT_NE(err_.str().find("load.sql.log cannot be written"), std::string::npos) << err_.str();
    EXPECT_EQ(StaffNames(), "");
}

TEST_F(DbIsqlTool, LogKeepsEveryRunAndOnlyQuietKeepsTheTerminalSilent) {
    WriteText(folder_ / "load.sql", "INSERT INTO Staff SELECT count(*) + 1, 'Run' FROM Staff;");
    const std::string script = (folder_ / "load.sql").string();
    EXPECT_EQ(Run({"-c", "dsn=" + database_, script}), 0);
    EXPECT_NE(out_.str().find("The script ran as one transaction and was committed."), std::string::npos);
    EXPECT_EQ(Run({"-c", "dsn=" + database_, "-q", script}), 0);
    EXPECT_EQ(out_.str(), "");
    const std::string log = ReadText(folder_ / "load.sql.log");
    // Each line starts with the time stamp "dd/mm/yyyy hh:mm:ss ".
    EXPECT_EQ(log.find("dbisql started"), 20u) << log;
    EXPECT_NE(log.find("dbisql started", 21), std::string::npos) << "the first run's lines stay: " << log;
    EXPECT_EQ(StaffNames(), "Run,Run");
}

TEST_F(DbIsqlTool, ProgramExitsWithTheRunStatus) {
    WriteText(folder_ / "load.sql", "INSERT INTO Staff VALUES (1, 'Lim');\nINSERT INTO Nowhere VALUES (2);\n");
    const std::string command = std::string("'") + IRAS_DBISQL_DIR + "/dbisql' -c 'dsn=" + database_ + "' -q '" +
                                (folder_ / "load.sql").string() + "'";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 4);
    EXPECT_EQ(StaffNames(), "");
}

}  // namespace
}  // namespace iras::testing

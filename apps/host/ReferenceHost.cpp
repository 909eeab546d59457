// The reference host's steps. The module is loaded with dlopen by path and
// never unloaded (RTLD_NODELETE): it registers Qt types and pictures that
// must outlive the call. The host shares the core library with the module,
// so the database it opens under "kovadb" and the report folder it sets are
// the module's too.
#include "apps/host/ReferenceHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <ostream>

#include "frontend/InvokeIRASeSubmissionFrontend.h"
#include "platform/database/PostgresConnection.h"
#include "platform/database/Query.h"
#include "platform/host/BQueryViewTable.h"
#include "platform/host/HostFunctions.h"

namespace iras {

namespace fs = std::filesystem;

namespace {

const char* kModuleFile = "libIRASeSubmissionFrontend.so";

bool ParseYear(const std::string& text, int& year) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    year = std::stoi(text);
    return year >= 1900;
}

// The latest year-end year of the payroll, for a host started without --year.
std::optional<int> LatestYearEndYear() {
    db::Query query("kovadb");
    query.SetSQL("SELECT MAX(YEYear) AS YEYear FROM YEEmployee WHERE YEYear < 10000");
    query.Open();
    if (query.IsEmpty() || query.FieldByName("YEYear").IsNull()) return std::nullopt;
    return static_cast<int>(query.FieldByName("YEYear").AsInteger());
}

struct AliasGuard {
    ~AliasGuard() { db::ConnectionRegistry::Unregister("kovadb"); }
};

}  // namespace

std::string HostHelpText() {
    return "iras-host: opens the year-end e-submission module the way the payroll application does.\n"
           "\n"
           "Usage: iras-host --db FILE|URI --user USER [options]\n"
           "  --db FILE|URI        the payroll database (make one with: iras-yearend init-db FILE --sample),\n"
           "                       or a PostgreSQL server as postgresql://USER:PASSWORD@HOST:PORT/DATABASE\n"
           "  --user USER          the user of the session; the user needs the module right YEIRASDirect\n"
           "  --workstation ADDR   the workstation's address (default 127.0.0.1)\n"
           "  --year YEAR          the session's year-end year (default: the latest in the database)\n"
           "  --home DIR           the host's folder; reports and logs go to DIR/Report\n"
           "                       (default $IRAS_YEAREND_HOME, else ~/.local/share/iras-yearend)\n"
           "  --direct-submit      open the form for direct submission (mode \"Direct Submit\")\n"
           "  --mode TEXT          the mode text handed to the module as it is; any text but\n"
           "                       \"Direct Submit\" opens file generation (the default)\n"
           "  --module PATH        the module to load (default: " + std::string(kModuleFile) +
           " beside iras-host, or in ../lib)\n"
           "\n"
           "Before an Amendment the form offers the verification report (what the Amendment will\n"
           "tell IRAS, employee by employee) and opens it in the web browser.\n"
           "Prints the path of the summary file of the last run, or an empty line when none.\n"
           "Exit status: 0 done, 2 bad arguments, 3 no display, 4 database problem, 5 module not loaded.\n";
}

ParsedHostOptions ParseHostOptions(const std::vector<std::string>& args) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--direct-submit") {
            options.mode = "Direct Submit";
        } else if (arg == "--db" || arg == "--user" || arg == "--workstation" || arg == "--home" ||
                   arg == "--module" || arg == "--mode" || arg == "--year") {
            if (!value(text)) return {std::nullopt, arg + " needs a value"};
            if (arg == "--db") options.database = text;
            if (arg == "--user") options.user = text;
            if (arg == "--workstation") options.workstation = text;
            if (arg == "--home") options.home = text;
            if (arg == "--module") options.module = text;
            if (arg == "--mode") options.mode = text;
            if (arg == "--year") {
                int year = 0;
                if (!ParseYear(text, year)) return {std::nullopt, "--year takes a year such as 2024, not \"" + text + "\""};
                options.year = year;
            }
        } else {
            return {std::nullopt, "unknown option \"" + arg + "\""};
        }
    }
    if (options.help) return {options, ""};
    if (options.database.empty()) return {std::nullopt, "--db FILE is required"};
    if (options.user.empty()) return {std::nullopt, "--user USER is required"};
    return {options, ""};
}

std::string DefaultModulePath() {
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    const fs::path folder = length > 0 ? fs::path(std::string(self, static_cast<std::size_t>(length))).parent_path()
                                       : fs::current_path();
    for (const fs::path& candidate : {folder / kModuleFile, folder.parent_path() / "lib" / kModuleFile}) {
        if (fs::exists(candidate)) return candidate.string();
    }
    return (folder / kModuleFile).string();
}

int RunReferenceHost(const HostOptions& options, std::ostream& out, std::ostream& err) {
    try {
        std::error_code error;
        const bool server = db::IsPostgresUri(options.database);
        if (!server && !fs::is_regular_file(options.database, error)) {
            err << "iras-host: the database " << options.database
                << " does not exist (make one with: iras-yearend init-db FILE --sample)\n";
            return kHostDatabase;
        }
        db::ConnectionRegistry::Register("kovadb", {server ? db::PostgresDriver : "sqlite", options.database, false});
        AliasGuard guard;
        if (!options.home.empty()) SetHRPCurrentDirectory(fs::absolute(options.home));

        SessionSettings settings;
        settings.userId = options.user;
        settings.ipAddress = options.workstation;
        if (options.year) {
            settings.yeYear = *options.year;
        } else if (const std::optional<int> latest = LatestYearEndYear()) {
            settings.yeYear = *latest;
        } else {
            err << "iras-host: the database holds no year-end year; give one with --year\n";
            return kHostUsage;
        }
        BQueryViewTable session(settings);
        // The payroll host's verification report: offered before an Amendment.
        session.SetVerificationReportOffered(true);

        const std::string modulePath = options.module.empty() ? DefaultModulePath() : options.module;
        void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr) {
            err << "iras-host: cannot load the module " << modulePath << ": " << ::dlerror() << "\n";
            return kHostModule;
        }
        auto entry = reinterpret_cast<InvokeIRASeSubmissionFrontendFunction>(
            ::dlsym(module, "InvokeIRASeSubmissionFrontend"));
        if (entry == nullptr) {
            err << "iras-host: the module " << modulePath << " has no entry InvokeIRASeSubmissionFrontend\n";
            ::dlclose(module);
            return kHostModule;
        }
        const char* answer = entry(&session, options.mode.c_str());
        out << (answer != nullptr ? answer : "") << std::endl;
        ::dlclose(module);
        return kHostSuccess;
    } catch (const db::DatabaseError& failure) {
        err << "iras-host: " << failure.what() << "\n";
        return kHostDatabase;
    } catch (const std::exception& failure) {
        err << "iras-host: " << failure.what() << "\n";
        return kHostDatabase;
    }
}

}  // namespace iras

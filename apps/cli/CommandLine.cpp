// Parsing and help of the iras-yearend command line, on CLI11. Options are
// written "--name VALUE" or "--name=VALUE", each at most once.
#include "apps/cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include <CLI/CLI.hpp>

namespace iras {

namespace {

struct CommandInfo {
    ToolCommand command;
    const char* name;
};

constexpr std::array<CommandInfo, 9> kCommands = {{
    {ToolCommand::Help, "help"},
    {ToolCommand::InitDb, "init-db"},
    {ToolCommand::Generate, "generate"},
    {ToolCommand::Trial, "trial"},
    {ToolCommand::Validate, "validate"},
    {ToolCommand::Submit, "submit"},
    {ToolCommand::Reset, "reset"},
    {ToolCommand::Check, "check"},
    {ToolCommand::VerifyReport, "verify-report"},
}};

std::optional<ToolCommand> CommandFromName(const std::string& name) {
    for (const CommandInfo& info : kCommands) {
        if (name == info.name) return info.command;
    }
    return std::nullopt;
}

bool IsRunCommand(ToolCommand command) {
    return command == ToolCommand::Generate || command == ToolCommand::Trial ||
           command == ToolCommand::Validate || command == ToolCommand::Submit ||
           command == ToolCommand::Reset || command == ToolCommand::VerifyReport;
}

bool IsDirectCommand(ToolCommand command) {
    return command == ToolCommand::Validate || command == ToolCommand::Submit;
}

const std::set<std::string>& ValueOptions(ToolCommand command) {
    static const std::set<std::string> none;
    static const std::set<std::string> generation = {"--db",  "--user", "--employer",  "--year",
                                                     "--type", "--out", "--report-dir"};
    // The direct commands hand their file to the engine from the run folder: no --out.
    static const std::set<std::string> direct = {"--db",   "--user",       "--employer",    "--year",
                                                 "--type", "--report-dir", "--user-id-type", "--user-id"};
    static const std::set<std::string> reset = {"--db", "--user", "--employer", "--year", "--type",
                                                "--report-dir"};
    if (IsDirectCommand(command)) return direct;
    // The verification report writes into a run folder only, as reset takes the same.
    if (command == ToolCommand::Reset || command == ToolCommand::VerifyReport) return reset;
    if (IsRunCommand(command)) return generation;
    return none;
}

const std::set<std::string>& FlagOptions(ToolCommand command) {
    static const std::set<std::string> none;
    static const std::set<std::string> initDb = {"--sample"};
    // Reset is offered for an amendment only; --amendment is accepted and changes nothing.
    static const std::set<std::string> reset = {"--yes", "--amendment"};
    static const std::set<std::string> run = {"--amendment",   "--excess-cpf",       "--no-excess-cpf",
                                              "--overseas-cpf", "--percent-ord-wage", "--yes"};
    static const std::set<std::string> submit = {"--amendment",       "--excess-cpf",
                                                 "--no-excess-cpf",   "--overseas-cpf",
                                                 "--percent-ord-wage", "--yes",
                                                 "--proceed-with-warnings"};
    static const std::set<std::string> report = {"--excess-cpf", "--no-excess-cpf", "--overseas-cpf",
                                                 "--percent-ord-wage"};
    if (command == ToolCommand::InitDb) return initDb;
    if (command == ToolCommand::Reset) return reset;
    if (command == ToolCommand::VerifyReport) return report;
    if (command == ToolCommand::Submit) return submit;
    if (IsRunCommand(command)) return run;
    return none;
}

bool ParseYear(const std::string& text, int& year) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return false;
    }
    year = std::stoi(text);
    return year >= 1900;
}

ParsedCommandLine Fail(const std::string& message) { return ParsedCommandLine{std::nullopt, message}; }

}  // namespace

std::string CommandName(ToolCommand command) {
    for (const CommandInfo& info : kCommands) {
        if (info.command == command) return info.name;
    }
    return "";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ToolOptions options;
    if (args.empty()) return Fail("no command given");
    const std::string& first = args.front();
    if (first == "--help" || first == "-h") return ParsedCommandLine{options, ""};
    if (first == "help") {
        if (args.size() > 2) return Fail("help takes at most one command name");
        if (args.size() == 2) {
            auto topic = CommandFromName(args[1]);
            if (!topic) return Fail("unknown command \"" + args[1] + "\"");
            options.helpFor = *topic;
        }
        return ParsedCommandLine{options, ""};
    }
    auto command = CommandFromName(first);
    if (!command) return Fail("unknown command \"" + first + "\"");
    options.command = *command;
    const std::string name = CommandName(*command);

    // Our own help texts answer --help, so that every command keeps the
    // words the README shows.
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
            break;
        }
        if (arg == "--help" || arg == "-h") {
            options.helpFor = *command;
            options.command = ToolCommand::Help;
            return ParsedCommandLine{options, ""};
        }
        // CLI11 reads "--flag=yes" as a value for the flag; our flags take none.
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos &&
                                               FlagOptions(*command).count(arg.substr(0, equals)) != 0) {
            return Fail(arg.substr(0, equals) + " takes no value");
        }
        rest.push_back(arg);
    }

    CLI::App app(name, name);
    app.set_help_flag();
    app.allow_extras();
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    // Every option once: a second --db or --year is a mistake, not a change
    // of mind the tool could guess.
    for (const std::string& option : ValueOptions(*command)) {
        app.add_option(option, values[option])->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    for (const std::string& option : FlagOptions(*command)) {
        app.add_flag(option, flags[option])->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
    std::vector<std::string> positional;
    app.add_option("arguments", positional);
    try {
        std::vector<std::string> reversed(rest.rbegin(), rest.rend());  // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        const std::string what = error.what();
        const std::string option = what.substr(0, what.find(':'));
        if (what.find("At Most") != std::string::npos || what.find("at most") != std::string::npos) {
            return Fail(option + " is given more than once; give it once");
        }
        if (option.rfind("--", 0) == 0) return Fail(option + " needs a value");
        return Fail(what);
    }
    for (const std::string& extra : app.remaining()) {
        if (extra.rfind("-", 0) == 0 && extra != "-") {
            return Fail("unknown option " + extra.substr(0, extra.find('=')) + " for " + name);
        }
        positional.push_back(extra);
    }

    // Flags in the order given: of --excess-cpf and --no-excess-cpf the later one counts.
    for (const CLI::Option* given : app.parse_order()) {
        const std::string option = given->get_name();
        if (FlagOptions(*command).count(option) == 0) continue;
        if (option == "--sample") options.sample = true;
        else if (option == "--amendment") options.amendment = true;
        else if (option == "--excess-cpf") options.ir8s.excessCPF = true;
        else if (option == "--no-excess-cpf") options.ir8s.excessCPF = false;
        else if (option == "--overseas-cpf") options.ir8s.overseasCPF = true;
        else if (option == "--percent-ord-wage") options.ir8s.percentOrdWage = true;
        else if (option == "--yes") options.yes = true;
        else if (option == "--proceed-with-warnings") options.proceedWithWarnings = true;
    }
    bool typeGiven = false;
    bool yearGiven = false;
    for (const std::string& option : ValueOptions(*command)) {
        if (app.count(option) == 0) continue;
        const std::string& value = values[option];
        if (value.empty()) return Fail(option + " needs a value");
        // CLI11 takes the word after an option as its value whatever it is:
        // "--db --user ADMIN" is a forgotten value, not a database "--user".
        if (value.rfind("--", 0) == 0) return Fail(option + " needs a value, not the option " + value);
        if (option == "--db") options.database = value;
        else if (option == "--user") options.user = value;
        else if (option == "--employer") options.employer = value;
        else if (option == "--out") options.out = value;
        else if (option == "--report-dir") options.reportDir = value;
        else if (option == "--user-id-type") options.userIdType = value;
        else if (option == "--user-id") options.userId = value;
        else if (option == "--year") {
            if (!ParseYear(value, options.year)) {
                return Fail("--year needs a four-digit basis year such as 2024, not \"" + value + "\"");
            }
            yearGiven = true;
        } else if (option == "--type") {
            auto type = FileTypeFromOption(value);
            if (!type) {
                return Fail("--type must be one of cur-ir8a, sup-ir8a, ir8s, a8a, a8b, all; not \"" + value + "\"");
            }
            options.type = *type;
            typeGiven = true;
        }
    }

    switch (*command) {
        case ToolCommand::InitDb:
            if (positional.size() != 1) return Fail("init-db needs exactly one database FILE");
            options.databaseFile = positional.front();
            return ParsedCommandLine{options, ""};
        case ToolCommand::Check:
            if (positional.empty()) return Fail("check needs at least one FILE");
            options.files = positional;
            return ParsedCommandLine{options, ""};
        default:
            break;
    }

    if (!positional.empty()) return Fail(name + " takes no argument \"" + positional.front() + "\"");
    if (options.database.empty()) return Fail(name + " needs --db FILE");
    if (options.user.empty()) return Fail(name + " needs --user USER");
    if (options.employer.empty()) return Fail(name + " needs --employer ID");
    if (!yearGiven) return Fail(name + " needs --year YEAR");
    // Direct submission and reset concern one return; the form offers the
    // "All" run for generating only, and only as an Original.
    if (IsDirectCommand(*command) || *command == ToolCommand::Reset) {
        if (!typeGiven && *command == ToolCommand::Reset) return Fail("reset needs --type");
        if (!typeGiven) options.type = FileType::CurrentIR8A;
        if (options.type == FileType::All) return Fail(name + " takes one return at a time, not --type all");
    }
    if (options.type == FileType::All && options.amendment) {
        return Fail("the All run makes Original files only; give a single --type with --amendment");
    }
    return ParsedCommandLine{options, ""};
}

namespace {

// The options shared by generate, trial, validate and submit.
std::string RunOptionsHelp(ToolCommand command) {
    const bool direct = IsDirectCommand(command);
    std::string text =
        "  --db FILE|URI        the payroll database: an SQLite file, or a PostgreSQL server\n"
        "                       as postgresql://USER:PASSWORD@HOST:PORT/DATABASE\n"
        "  --user USER          the payroll user id whose rights apply (e.g. ADMIN)\n"
        "  --employer ID        the tax employer (YEEmployerId)\n"
        "  --year YEAR          the Basis Year as the form lists it; for sup-ir8a the year\n"
        "                       before the year-end year (the 2024 year-end's supplement is 2023)\n";
    text += direct ? "  --type TYPE          cur-ir8a, sup-ir8a, ir8s, a8a or a8b (default cur-ir8a)\n"
                   : "  --type TYPE          cur-ir8a, sup-ir8a, ir8s, a8a, a8b or all (default all)\n";
    if (direct) {
        text +=
            "  --user-id-type TYPE  the submitter's User ID Type as the form lists it: PERSONAL,\n"
            "                       CORPORATE or TAXAGENT (the SubmitUserIDType keywords)\n"
            "  --user-id ID         the submitter's User ID\n";
    }
    if (command == ToolCommand::Submit) {
        text += "  --proceed-with-warnings\n"
                "                       submit although the validation found warnings\n";
    }
    text += "  --amendment          an Amendment instead of an Original (single return only)\n";
    if (!direct) {
        text += "  --out DIR            the File Directory: where the files are saved (default: the\n"
                "                       current folder; created when missing)\n";
    }
    text +=
        "  --report-dir DIR     the host's report directory: run folders, logs, summaries\n"
        "                       (default: $IRAS_YEAREND_HOME/Report, else\n"
        "                       ${XDG_DATA_HOME:-~/.local/share}/iras-yearend/Report)\n"
        "  --excess-cpf         IR8S option Excess CPF (on unless --no-excess-cpf)\n"
        "  --no-excess-cpf\n"
        "  --overseas-cpf       IR8S option Overseas CPF\n"
        "  --percent-ord-wage   IR8S option Additional Wage > 40% of Ordinary Wage\n";
    text += command == ToolCommand::Submit
                ? "  --yes                answer Yes to the questions: the submission's confirmation\n"
                  "                       and an amendment's \"Have you viewed the verification report\n"
                  "                       ...?\"; without it they are asked on a terminal, else No\n"
                : "  --yes                answer Yes to an amendment's \"Have you viewed the\n"
                  "                       verification report ...?\"; without it it is asked on a\n"
                  "                       terminal, else answered No\n";
    text += "\nThe run log goes to standard output as the run goes. ";
    text += direct ? "The run log and the debug log are\nsaved in the report directory (the employee errors stay in the run log).\n"
                   : "The run log, the debug log\nand the employee error log are saved in the report directory.\n";
    text += "Their paths, the summary file's and the run folder's are printed on standard error.\n";
    if (direct) text += "The file handed to the engine stays in the run folder.\n";
    return text;
}

}  // namespace

std::string HelpText(ToolCommand command) {
    switch (command) {
        case ToolCommand::InitDb:
            return "Usage: iras-yearend init-db FILE|URI [--sample]\n\n"
                   "Creates a new payroll database FILE with the year-end schema and IRAS's keyword\n"
                   "codes; with --sample also the sample employers (IR8AYA2025, year-end years 2023\n"
                   "and 2024) and the users ADMIN (every right) and CLERK (Current IR8A only).\n"
                   "An existing FILE is never overwritten. With a PostgreSQL URI\n"
                   "(postgresql://USER:PASSWORD@HOST:PORT/DATABASE) the tables are made in that\n"
                   "existing, empty server database instead.\n";
        case ToolCommand::Generate:
            return "Usage: iras-yearend generate --db FILE --user USER --employer ID --year YEAR\n"
                   "                            [--type TYPE] [OPTIONS]\n\n"
                   "Validates the data and makes the return files (the form's \"Generate\"). An\n"
                   "Original is checked employee by employee first; any failure stops the run\n"
                   "and no file is made. An Original writes the summary file too.\n\n" +
                   RunOptionsHelp(command);
        case ToolCommand::Trial:
            return "Usage: iras-yearend trial --db FILE --user USER --employer ID --year YEAR\n"
                   "                         [--type TYPE] [OPTIONS]\n\n"
                   "The form's \"Trial\": validates and makes trial files (file identifier TEST...)\n"
                   "for IRAS's trial exercise. Nothing is recorded as submitted, no summary file.\n"
                   "Trial files carry the names of the real ones: give them a folder of their own\n"
                   "with --out, so that they do not replace generated files.\n\n" +
                   RunOptionsHelp(command);
        case ToolCommand::Validate:
            return "Usage: iras-yearend validate --db FILE --user USER --employer ID --year YEAR\n"
                   "                            --user-id-type TYPE --user-id ID [--type TYPE] [OPTIONS]\n\n"
                   "The direct-submission \"Validate\": validates one return and lets the submission\n"
                   "engine check its file; nothing is submitted.\n\n" +
                   RunOptionsHelp(command);
        case ToolCommand::Submit:
            return "Usage: iras-yearend submit --db FILE --user USER --employer ID --year YEAR\n"
                   "                          --user-id-type TYPE --user-id ID [--type TYPE] [OPTIONS]\n\n"
                   "The \"Direct Submit\": validates one return with the submission engine; errors\n"
                   "stop it; warnings stop it unless --proceed-with-warnings; otherwise it asks\n"
                   "\"... will be submitted to IRAS directly. Are you sure?\" and submits.\n\n" +
                   RunOptionsHelp(command);
        case ToolCommand::Reset:
            return "Usage: iras-yearend reset --db FILE --user USER --employer ID --year YEAR\n"
                   "                         --type TYPE [--yes] [--amendment]\n\n"
                   "\"Reset Last Generation\": restores the employer's state from before the last\n"
                   "generation of one return. Needs the module right only (as the form's button).\n\n"
                   "  --db, --user, --employer, --year   as for generate\n"
                   "  --type TYPE          cur-ir8a, sup-ir8a, ir8s, a8a or a8b (required)\n"
                   "  --yes                answer Yes to \"Are You Sure?\" (asked on a terminal\n"
                   "                       without it, else answered No)\n"
                   "  --amendment          accepted and changes nothing: the form offers reset for\n"
                   "                       an amendment\n";
        case ToolCommand::VerifyReport:
            return "Usage: iras-yearend verify-report --db FILE --user USER --employer ID --year YEAR\n"
                   "                                 [--type TYPE] [OPTIONS]\n\n"
                   "The verification report to view before an Amendment: for each return, every\n"
                   "employee the next Amendment would carry (changed, added or removed since the\n"
                   "last submission) with each changed amount as last submitted, as now and the\n"
                   "difference the Amendment sends, and the totals of the differences. Written as\n"
                   "IRASVerificationReport.html and .csv into a new run folder; the HTML file's path\n"
                   "is printed on standard output. Nothing is generated, recorded or submitted.\n\n"
                   "  --db, --user, --employer, --year   as for generate\n"
                   "  --type TYPE          cur-ir8a, sup-ir8a, ir8s, a8a, a8b or all (default all)\n"
                   "  --report-dir DIR     as for generate: where the run folder is made\n"
                   "  --excess-cpf, --no-excess-cpf, --overseas-cpf, --percent-ord-wage\n"
                   "                       the IR8S options, as for generate\n\n"
                   "Exit status 0 when the report was written, 4 when a return's records could not\n"
                   "be built (the report says which; the debug log why), 2, 3 and 5 as for generate.\n";
        case ToolCommand::Check:
            return "Usage: iras-yearend check FILE...\n\n"
                   "Checks AIS return files (IR8A, IR8S, Appendix 8A, Appendix 8B) as IRAS would:\n"
                   "record types, order and lengths, trailer counts and totals, amounts, dates.\n"
                   "Prints \"FILE: line N, column C: message\" for each finding and one verdict\n"
                   "line per file. Exit status 1 when a file has errors, 5 when one cannot be read.\n";
        case ToolCommand::Help:
            break;
    }
    return "Usage: iras-yearend COMMAND [OPTIONS]\n\n"
           "IRAS year-end returns without a window: makes the AIS files of Form IR8A (current\n"
           "and supplementary), IR8S, Appendix 8A and Appendix 8B from the payroll database,\n"
           "validates and submits them through the submission engine, resets the last\n"
           "generation and checks AIS files.\n\n"
           "Commands:\n"
           "  init-db FILE [--sample]  create a payroll database (schema, keyword codes, sample data)\n"
           "  generate                 validate and make the return files (\"Generate\")\n"
           "  trial                    make trial files for IRAS's trial exercise (\"Trial\")\n"
           "  validate                 let the submission engine check one return (\"Validate\")\n"
           "  submit                   validate, then submit one return (\"Direct Submit\")\n"
           "  reset                    undo the employer's last generation of one return\n"
           "  check FILE...            check AIS files: every finding with line and column\n"
           "  verify-report            what the next Amendment would tell IRAS, as HTML and CSV\n"
           "  help [COMMAND]           this text, or one command's options\n\n"
           "Run \"iras-yearend COMMAND --help\" for a command's options.\n\n"
           "Exit status:\n"
           "  0  success\n"
           "  1  validation errors: the data or a checked file failed IRAS's rules (see the log)\n"
           "  2  bad arguments; also an unknown employer or year, a return this version cannot\n"
           "     make, a missing --user-id-type / --user-id or a User ID Type not in the list\n"
           "  3  no access: the user lacks the module's or the return's right\n"
           "  4  the database or the submission engine failed, in whatever phase (missing,\n"
           "     locked or damaged file, missing table or column, unreachable server, a\n"
           "     delivery that could not be recorded)\n"
           "  5  a folder or file could not be created, read or written (--out and the report\n"
           "     directory are tried before the run starts)\n"
           "  6  stopped: a question was not answered Yes (see --yes), or the validation found\n"
           "     warnings and --proceed-with-warnings was not given\n"
           "  7  nothing produced: no records to process, or the file could not be saved (the\n"
           "     message says which)\n";
}

}  // namespace iras

#pragma once
// The command groups of kelvo7-cli. Each group adds its subcommands to the application;
// a new group is one declaration here and one call in main.cpp.

namespace CLI {
class App;
}
class TCliContext;

// show FILE [--json]: header, parameters, calibration and statistics of a batch file.
void RegisterShowCommands(CLI::App& app, TCliContext& ctx);
// readings FILE [--csv]: the reading list.
void RegisterReadingsCommands(CLI::App& app, TCliContext& ctx);
// create OUT.kv7 < record.json: a new batch file from the JSON that show --json prints.
void RegisterCreateCommands(CLI::App& app, TCliContext& ctx);
// link send [--port COMn | --device PATH | --usb SERIAL | --irda NAME] CODE [HEXBYTES], link ports,
// link usb, link irda: a request to a gauge; the COM ports, USB converters and infrared devices.
void RegisterLinkCommands(CLI::App& app, TCliContext& ctx);
// check FILE... [--standard iso19840|pspc|pa2] [--ndft UM] [--min UM --max UM] [--level N] [--json]:
// acceptance of batch files.
void RegisterCheckCommands(CLI::App& app, TCliContext& ctx);
// gauge search|tree|download|mkdir|rename|delete|new-batch: a gauge without the desktop.
void RegisterGaugeCommands(CLI::App& app, TCliContext& ctx);
// import-print TEXTFILE --to DIR: a printed protocol saved as text into a new batch file.
void RegisterImportCommands(CLI::App& app, TCliContext& ctx);
// export FILE [--pdf OUT] [--txt OUT] [--xlsx OUT] [--csv OUT] [--force]: the exports of the
// desktop program.
void RegisterExportCommands(CLI::App& app, TCliContext& ctx);

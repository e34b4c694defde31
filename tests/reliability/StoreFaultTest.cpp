// SPDX-License-Identifier: MIT
// Every file the program writes against every fault that meets files: one row per store, one
// fixture per fault. Each cell holds the same promise through the real program: every entry the
// user saw is in some file afterwards, and the user was told when something could not be
// written.
#include "FileWriting.h"
#include "IniDocument.h"
#include "MainWindowFixture.h"
#include "PrivateMounts.h"
#include "ProgramOnX.h"
#include "TestFilesQt.h"
#include "UserPermissions.h"
#include "Xvfb.h"

#include <QDirIterator>
#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------
// The rows: the stores, each with its bound and its behaviour.

enum class TStoreKind {
    skSettings,    // written as the window closes, read as it opens
    skSettingsIni, // the same beside the program, with -ini
    skKept,        // the kept history, read at start, written a moment after each change
    skSaved,       // saved from the window (Colour List > Save As), read by Open
    skCommand,     // written by `huespotter palette IN -o OUT`
};

enum class TFault {
    TwoCopies,
    Killed,
    FullDisk,
    ReadOnlyFileSystem,
    ClosedFolder,
    Unreadable,
    Damaged,
    SetAside,
    Fifo,
    Folder,
    Symlink,
    TooLargeToRead,
    TooLargeToWrite,
    SecondSignal,
    MemoryShort,
};

struct TCellNote {
    TFault Fault;
    const char* Reason;
};

struct TStore {
    const char* Name; // the row's name in the test's name
    TStoreKind Kind;
    TPaletteFormat Format;
    const char* File; // within the folder the cell gives the store
    /** The bound of the file and what the store does with what it meets. */
    const char* BoundAndBehaviour;
    std::vector<TCellNote> NotApplicable;
};

constexpr const char* OnlyWrittenNeverRead =
    "the page is only written, never read by the program: no reader, no bound to meet";
constexpr const char* NothingSetAside =
    "nothing is set aside: a file the user opens or names is never moved";
constexpr const char* SettingsNeverMoved =
    "nothing is set aside: settings that cannot be read are left where they are";
constexpr const char* SanitizedBuild =
    "this suite's program is built with AddressSanitizer, whose operator new ends the process on "
    "a failed allocation instead of throwing, and which cannot start under `ulimit -v`";
constexpr const char* OneGuiThread =
    "the user names the file, and one save replaces it whole by one rename; the window saves on "
    "its one thread, so two saves at once are two windows: the palette row races two processes "
    "through the same writer";
constexpr const char* NotAtTheEnd =
    "written while the user waits, never by the orderly end: a signal ends a command at once, "
    "and its OUT is replaced whole or not at all (the kill column)";
constexpr const char* WindowsOnly = "Windows only, runs under Wine (tests/win32/)";

std::vector<TCellNote> Joined(std::vector<TCellNote> notes, const std::vector<TCellNote>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
    return notes;
}

// The cells that do not apply, as the rows share them.
const std::vector<TCellNote> SettingsNotes = {{TFault::SetAside, SettingsNeverMoved},
                                              {TFault::MemoryShort, SanitizedBuild}};
const std::vector<TCellNote> SavedNotes = {{TFault::TwoCopies, OneGuiThread},
                                           {TFault::SetAside, NothingSetAside},
                                           {TFault::SecondSignal, NotAtTheEnd},
                                           {TFault::MemoryShort, SanitizedBuild}};
const std::vector<TCellNote> PageNotes =
    Joined(SavedNotes, {{TFault::Unreadable, OnlyWrittenNeverRead},
                        {TFault::Damaged, OnlyWrittenNeverRead},
                        {TFault::TooLargeToRead, OnlyWrittenNeverRead},
                        {TFault::TooLargeToWrite, OnlyWrittenNeverRead}});
const std::vector<TCellNote> WindowsNotes = [] {
    std::vector<TCellNote> notes;
    for (int f = 0; f <= int(TFault::MemoryShort); ++f)
        notes.push_back({TFault(f), WindowsOnly});
    return notes;
}();

const TStore Stores[] = {
    {"SettingsPerUser", TStoreKind::skSettings, TPaletteFormat::pfColorList,
     "Huespotter/Huespotter.cfg",
     "at most 64 MiB read and written; written whole at close with the sections of others kept; "
     "one that cannot be read is left as it is and never written over",
     SettingsNotes},
    {"SettingsIni", TStoreKind::skSettingsIni, TPaletteFormat::pfColorList, "huespotter.ini",
     "as the per-user settings, beside the program with -ini", SettingsNotes},
    {"KeptHistory",
     TStoreKind::skKept,
     TPaletteFormat::pfColorList,
     "Huespotter/history.txt",
     "a colour list of at most 256 MiB, read at start, written at most once a second and at "
     "close; a damaged one is set aside beside it",
     {{TFault::MemoryShort, SanitizedBuild}}},
    {"SavedColourList", TStoreKind::skSaved, TPaletteFormat::pfColorList, "list.txt",
     "at most 256 MiB read and written; replaced whole or not at all", SavedNotes},
    {"GimpPalette", TStoreKind::skSaved, TPaletteFormat::pfGimp, "list.gpl",
     "as the colour list, at most 256 MiB", SavedNotes},
    {"SwatchExchange", TStoreKind::skSaved, TPaletteFormat::pfAse, "list.ase",
     "as the colour list, at most 256 MiB; names cut to the format's length", SavedNotes},
    {"Css", TStoreKind::skSaved, TPaletteFormat::pfCss, "list.css",
     "written only, without bound; replaced whole or not at all", PageNotes},
    {"Html", TStoreKind::skSaved, TPaletteFormat::pfHtml, "list.htm",
     "written only, without bound; replaced whole or not at all", PageNotes},
    {"PaletteCommand",
     TStoreKind::skCommand,
     TPaletteFormat::pfColorList,
     "out.txt",
     "OUT at most 256 MiB (exit 1 and one line beyond), replaced whole or not at all; a faulty "
     "IN exits with 2 and leaves OUT alone",
     {{TFault::SetAside, NothingSetAside},
      {TFault::SecondSignal, NotAtTheEnd},
      {TFault::MemoryShort, SanitizedBuild}}},
    {"WindowsIni", TStoreKind::skSettingsIni, TPaletteFormat::pfColorList, "huespotter.ini",
     "the portable program's settings beside huespotter.exe", WindowsNotes},
    {"WindowsPortableKeptHistory", TStoreKind::skKept, TPaletteFormat::pfColorList, "history.txt",
     "the portable program's kept history beside its settings", WindowsNotes},
};

void PrintTo(const TStore& store, std::ostream* out) {
    *out << store.Name << " (" << store.BoundAndBehaviour << ')';
}

std::string CellName(const testing::TestParamInfo<TStore>& info) {
    return info.param.Name;
}

// ---------------------------------------------------------------------------------------------
// Files and folders.

QByteArray Local(const QString& path) {
    return path.toLocal8Bit();
}

// What tells one file from another and whether it was written since: inode, size, times.
struct TFileIdentity {
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    bool Same(const struct stat& s) const {
        return s.st_ino == Inode && s.st_size == Size && s.st_mtim.tv_sec == Modified.tv_sec &&
               s.st_mtim.tv_nsec == Modified.tv_nsec;
    }
};

std::optional<TFileIdentity> IdentityOf(const QString& path) {
    struct stat s {};
    if (lstat(Local(path).constData(), &s) != 0) return std::nullopt;
    return TFileIdentity{s.st_ino, s.st_size, s.st_mtim};
}

std::vector<QString> FilesBelow(const QString& folder) {
    std::vector<QString> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        files.push_back(entries.next());
    return files;
}

// The file is still somewhere below the folder, never written since: moved at most.
bool StillThere(const QString& folder, const TFileIdentity& old) {
    const std::vector<QString> files = FilesBelow(folder);
    return std::any_of(files.begin(), files.end(), [&](const QString& path) {
        struct stat s {};
        return lstat(Local(path).constData(), &s) == 0 && old.Same(s);
    });
}

// ---------------------------------------------------------------------------------------------
// What the user saw, and whether a file holds it.

using TEntries = std::vector<TColorListEntry>;

const TEntries Seen = {{0x0080FF, "sky"}, {0x302010, "ink"}, {0xEFCDAB, ""}};
const TEntries OldEntries = {{0x000000, "the old list"}, {0x0000FF, "old red"}};

QByteArray FileOf(TPaletteFormat format, const TEntries& entries) {
    const std::string bytes =
        PaletteFileBytes(format, NamedColors(entries), DefaultPaletteHeader(format, "list"),
                         [](TGraphicsColor c) { return std::to_string(c); });
    return QByteArray::fromStdString(bytes);
}

bool HoldsEntries(const QByteArray& bytes, TPaletteFormat format, const TEntries& entries) {
    if (!IsReadablePaletteFormat(format)) {
        return std::all_of(entries.begin(), entries.end(), [&](const TColorListEntry& e) {
            std::string hex = "#";
            AppendHexColor(hex, e.Color, "");
            return bytes.toUpper().contains(QByteArray::fromStdString(hex));
        });
    }
    const TPaletteRead read =
        ReadPalette(std::string_view(bytes.constData(), bytes.size()), format);
    return read.Fault.empty() &&
           std::all_of(entries.begin(), entries.end(), [&](const TColorListEntry& e) {
               return std::find(read.Entries.begin(), read.Entries.end(), e) != read.Entries.end();
           });
}

// The setting the user changed (the editor unfolded) and the section of another program.
constexpr const char* OldSettings = "[Main]\nLanguage=English\nHotkey=0\n\n[Mine]\nkept=1\n";

bool HoldsSettings(const QByteArray& bytes) {
    const TIniDocument ini(bytes.toStdString());
    return ini.ReadString("Main", "Expand", "") == "1" && ini.ReadString("Mine", "kept", "") == "1";
}

bool IsSettings(const TStore& store) {
    return store.Kind == TStoreKind::skSettings || store.Kind == TStoreKind::skSettingsIni;
}

// The old file's bytes in the store's format.
QByteArray OldFileOf(const TStore& store) {
    return IsSettings(store) ? QByteArray(OldSettings) : FileOf(store.Format, OldEntries);
}

// What a session told the user.
using TTold = QStringList;

// ---------------------------------------------------------------------------------------------
// The fixture of every cell: the row's store written and read by the real program.

class StoreCell : public MainWindow, public testing::WithParamInterface<TStore> {
public:
    void SetUp() override {
        const TStore& store = GetParam();
        for (const TCellNote& note : store.NotApplicable)
            if (note.Fault == Fault()) GTEST_SKIP() << "does not apply: " << note.Reason;
        MainWindow::SetUp();
    }

protected:
    virtual TFault Fault() const = 0;
    const TStore& Store() const { return GetParam(); }
    QString Target(const QString& folder) const {
        return QDir(folder).filePath(QString::fromUtf8(Store().File));
    }
    QString NewFolder() { return Scratch.filePath(QString::number(++Rows)); }

    // The program writes what the user saw into the store within the folder; what it said.
    TTold Write(const QString& folder) {
        switch (Store().Kind) {
        case TStoreKind::skSettings:
        case TStoreKind::skSettingsIni:
        case TStoreKind::skKept:
            return Session(folder, Seen);
        case TStoreKind::skSaved:
            return SaveFromWindow(Target(folder));
        case TStoreKind::skCommand:
            return RunPalette(InputList(), Target(folder));
        }
        return {};
    }

    // The program meets the file in the store's place as it reads it: at start for the settings
    // and the kept history, by Open for a saved file, as IN for the command.
    TTold Read(const QString& folder) {
        switch (Store().Kind) {
        case TStoreKind::skSaved:
            return OpenInWindow(Target(folder));
        case TStoreKind::skCommand:
            return RunPalette(Target(folder), Scratch.filePath("read-out.txt"));
        case TStoreKind::skSettings:
        case TStoreKind::skSettingsIni:
        case TStoreKind::skKept:
            break;
        }
        return Write(folder);
    }

    // Whether the file holds what the user saw (the kept history also what it began with).
    bool HoldsSeen(const QByteArray& bytes) const {
        if (IsSettings(Store())) return HoldsSettings(bytes);
        return HoldsEntries(bytes, Store().Format, Seen) &&
               (Store().Kind != TStoreKind::skKept || !KeptLoaded ||
                HoldsEntries(bytes, Store().Format, OldEntries));
    }

    // The promise: what the user saw is in some file below the folder, or the user was told,
    // naming the place; and the old file is there, never written over, unless the store holds
    // what it held (or the user asked to replace it and it was).
    void ExpectPromise(const QString& folder, const TTold& told,
                       const std::optional<TFileIdentity>& old) {
        const bool tellsOfIt = std::any_of(told.begin(), told.end(),
                                           [&](const QString& m) { return m.contains(folder); });
        EXPECT_TRUE(SeenInSomeFile(folder) || tellsOfIt)
            << "lost without a word; told: " << told.join('\n').toStdString();
        if (!old) return;
        const QByteArray now = ReadFile(Target(folder));
        const bool replacedAsAsked =
            !IsSettings(Store()) && Store().Kind != TStoreKind::skKept && HoldsSeen(now);
        EXPECT_TRUE(StillThere(folder, *old) || replacedAsAsked || HoldsOld(now))
            << "the old file was written over";
    }

    // A write into a place that refuses it: the promise holds, and no file is left behind.
    void ExpectRefusedWhole(const QString& folder, const std::optional<TFileIdentity>& old) {
        const auto before = FilesBelow(folder);
        ExpectPromise(folder, Write(folder), old);
        EXPECT_EQ(FilesBelow(folder), before) << "a file was left behind";
    }

    // The old file in the store's place (the store's own old file unless bytes are given).
    std::optional<TFileIdentity> PlaceOld(const QString& folder,
                                          const QByteArray& bytes = QByteArray()) {
        const QString target = Target(folder);
        WriteFile(target, bytes.isNull() ? OldFileOf(Store()) : bytes);
        KeptLoaded = bytes.isNull();
        return IdentityOf(target);
    }

    // A window on the store's folder, shown, changed as the user would (the picks), closed.
    TTold Session(const QString& folder, const TEntries& picks) {
        TTold told;
        {
            const auto window = OpenWindow(folder, told);
            ChangeAsTheUser(*window, picks);
        }
        return told;
    }

    std::unique_ptr<TfmColorPicker> OpenWindow(const QString& folder, TTold& told) {
        auto window = ShowWindow(std::make_unique<TTestSampler>(TRect{0, 0, 10, 10}),
                                 LocationFor(folder), told);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        RunEventLoopUntilIdle();
        return window;
    }

    void ChangeAsTheUser(TfmColorPicker& window, const TEntries& picks) const {
        if (IsSettings(Store())) {
            window.bbExpandClick();
            return;
        }
        // The oldest first, so that the list reads as Seen, newest on top.
        for (auto e = picks.rbegin(); e != picks.rend(); ++e) {
            window.SetPickedColor(e->Color, true);
            window.GetComments().SetComment(e->Color, e->Comment);
        }
    }

    // The command's error output when it failed; run through CommandPrefix.
    TTold RunPalette(const QString& in, const QString& out) const {
        std::vector<std::string> argv = CommandPrefix;
        for (const QString& word : {QStringLiteral(HUESPOTTER_BINARY), QStringLiteral("palette"),
                                    in, QStringLiteral("-o"), out})
            argv.push_back(word.toStdString());
        const TProcessResult result = RunProcess(argv, {{}, {"QT_QPA_PLATFORM=offscreen"}, {}});
        if (result.Status == 0) return {};
        EXPECT_FALSE(result.Err.empty()) << "failed without a word";
        return {QString::fromStdString(result.Err)};
    }

    QString InputList() const {
        const QString in = Scratch.filePath("in.txt");
        if (!QFileInfo::exists(in)) WriteFile(in, FileOf(TPaletteFormat::pfColorList, Seen));
        return in;
    }

    QTemporaryDir Scratch;
    bool KeptLoaded = false; // the kept history began with the old entries
    /** Runs the command through this first (for the rights of an ordinary user). */
    std::vector<std::string> CommandPrefix;

private:
    bool SeenInSomeFile(const QString& folder) const {
        const std::vector<QString> files = FilesBelow(folder);
        return std::any_of(files.begin(), files.end(), [this](const QString& path) {
            // The sparse giants of the size limits hold nothing the user saw.
            return QFileInfo(path).size() < (64 << 20) && HoldsSeen(ReadFile(path));
        });
    }

    // The settings still hold the other program's section, the kept history its old entries.
    bool HoldsOld(const QByteArray& bytes) const {
        if (IsSettings(Store()))
            return TIniDocument(bytes.toStdString()).ReadString("Mine", "kept", "") == "1";
        return Store().Kind == TStoreKind::skKept &&
               HoldsEntries(bytes, Store().Format, OldEntries);
    }

    TSettingsLocation LocationFor(const QString& folder) {
        switch (Store().Kind) {
        case TStoreKind::skSettingsIni:
            return {QDir(folder).filePath("huespotter"),
                    {"-ini"},
                    Scratch.filePath("config"),
                    nullptr,
                    Scratch.filePath("data")};
        case TStoreKind::skKept:
            WriteFile(Scratch.filePath("config/Huespotter/Huespotter.cfg"),
                      "[Main]\nLanguage=English\nHotkey=0\nKeepHistory=1\n");
            return {QCoreApplication::applicationFilePath(),
                    {},
                    Scratch.filePath("config"),
                    nullptr,
                    folder};
        case TStoreKind::skSettings:
        case TStoreKind::skSaved:
        case TStoreKind::skCommand:
            break;
        }
        return {
            QCoreApplication::applicationFilePath(), {}, folder, nullptr, Scratch.filePath("data")};
    }

    // Open with the user's picks in the window: a refused file leaves them as they were.
    TTold OpenInWindow(const QString& path) {
        ChangeAsTheUser(*Window, Seen);
        const THistoryColors before = Window->HistoryColors();
        Messages.clear();
        Window->LoadColorList(path);
        EXPECT_EQ(Window->HistoryColors(), before) << "the refused file changed the history";
        return Messages;
    }

    TTold SaveFromWindow(const QString& target) {
        ChangeAsTheUser(*Window, Seen);
        Messages.clear();
        Window->SaveColorList(target, Store().Format);
        return Messages;
    }

    int Rows = 0;
};

// A fixture per fault: the test names the fault, the parameter the store.
#define HUESPOTTER_FAULT(Fixture)                                                                  \
    class Fixture : public StoreCell {                                                             \
    protected:                                                                                     \
        TFault Fault() const override { return TFault::Fixture; }                                  \
    };                                                                                             \
    INSTANTIATE_TEST_SUITE_P(Stores, Fixture, testing::ValuesIn(Stores), CellName)

// The command as an ordinary user: root's overrides of file modes are dropped for good.
const std::vector<std::string> AsOrdinaryUser = {
    "/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};

bool IsFifo(const QString& path) {
    struct stat s {};
    return lstat(Local(path).constData(), &s) == 0 && S_ISFIFO(s.st_mode);
}

void ExpectToldOf(const TTold& told, const QString& path, const char* why) {
    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                            [&](const QString& m) { return m.contains(path) && m.contains(why); }))
        << "not told that " << path.toStdString() << " " << why << ": "
        << told.join('\n').toStdString();
}

// ---------------------------------------------------------------------------------------------
// Faults of the place: the file system refuses, or something else stands in the file's place.

HUESPOTTER_FAULT(FullDisk);
TEST_P(FullDisk, NothingFitsAndTheUserIsTold) {
    if (!MountsUnavailableReason().empty()) GTEST_SKIP() << MountsUnavailableReason();
    TScratchMount mount("64k");
    const auto old = PlaceOld(mount.Path());
    mount.FillUp();
    ExpectRefusedWhole(mount.Path(), old);
}

HUESPOTTER_FAULT(ReadOnlyFileSystem);
TEST_P(ReadOnlyFileSystem, NothingCanBeWrittenAndTheUserIsTold) {
    if (!MountsUnavailableReason().empty()) GTEST_SKIP() << MountsUnavailableReason();
    TScratchMount mount("1m");
    const auto old = PlaceOld(mount.Path());
    mount.MakeReadOnly();
    ExpectRefusedWhole(mount.Path(), old);
}

// The folder refuses new files (mode 500) but the file in it may be written: it is, in place.
HUESPOTTER_FAULT(ClosedFolder);
TEST_P(ClosedFolder, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const QString folder = NewFolder();
    const auto old = PlaceOld(folder);
    const QByteArray inner = Local(QFileInfo(Target(folder)).absolutePath());
    InputList();
    CommandPrefix = AsOrdinaryUser;
    chmod(inner.constData(), 0500);
    TTold told;
    {
        const TUserPermissions user;
        told = Write(folder);
    }
    chmod(inner.constData(), 0700);
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(HoldsSeen(ReadFile(Target(folder)))) << "not written in place";
    ExpectPromise(folder, told, old);
}

HUESPOTTER_FAULT(Fifo);
TEST_P(Fifo, AFifoInTheFilesPlaceStaysAFifo) {
    const QString folder = NewFolder();
    QDir().mkpath(QFileInfo(Target(folder)).absolutePath());
    ASSERT_EQ(mkfifo(Local(Target(folder)).constData(), 0644), 0);
    const auto before = FilesBelow(folder);
    const TTold told = Write(folder);
    EXPECT_TRUE(IsFifo(Target(folder))) << "the FIFO was replaced";
    EXPECT_EQ(FilesBelow(folder), before) << "a file was left behind";
    ExpectPromise(folder, told, std::nullopt);
}

HUESPOTTER_FAULT(Folder);
TEST_P(Folder, AFolderInTheFilesPlaceKeepsWhatItHolds) {
    const QString folder = NewFolder();
    const QString inside = QDir(Target(folder)).filePath("inside.txt");
    WriteFile(inside, "kept\n");
    ExpectRefusedWhole(folder, IdentityOf(inside));
}

// A link the user made to a file elsewhere: the file behind it gets the entries, the link stays.
HUESPOTTER_FAULT(Symlink);
TEST_P(Symlink, ALinkInTheFilesPlaceIsWrittenThroughAndStays) {
    const QString folder = NewFolder();
    const QString real = QDir(folder).filePath("elsewhere/real");
    WriteFile(real, OldFileOf(Store()));
    KeptLoaded = true;
    QDir().mkpath(QFileInfo(Target(folder)).absolutePath());
    ASSERT_TRUE(QFile::link(real, Target(folder)));
    const TTold told = Write(folder);
    EXPECT_TRUE(QFileInfo(Target(folder)).isSymLink()) << "the link was replaced";
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(HoldsSeen(ReadFile(real)));
}

// ---------------------------------------------------------------------------------------------
// Faults of the file the program reads: it is left as it is and the user hears what is wrong.

HUESPOTTER_FAULT(Unreadable);
TEST_P(Unreadable, AFileWithoutReadPermissionIsLeftAndReported) {
    const QString folder = NewFolder();
    const auto old = PlaceOld(folder);
    KeptLoaded = false; // what cannot be read never reached the window
    chmod(Local(Target(folder)).constData(), 0200);
    CommandPrefix = AsOrdinaryUser;
    TTold told;
    {
        const TUserPermissions user;
        told = Read(folder);
    }
    ExpectToldOf(told, Target(folder), "cannot be read");
    ExpectPromise(folder, told, old);
}

HUESPOTTER_FAULT(Damaged);
TEST_P(Damaged, ADamagedFileIsLeftAndReported) {
    const QString folder = NewFolder();
    const QByteArray damaged = IsSettings(Store())
                                   ? QByteArray("[Mine]\nkept=1\n\0\xFF\xFE garbage \x80\n", 29)
                                   : QByteArray("GG HH II not a colour\r\n");
    const auto old = PlaceOld(folder, damaged);
    const TTold told = Read(folder);
    // An INI reader takes any bytes as lines; the settings keep what they do not know.
    if (!IsSettings(Store())) ExpectToldOf(told, Target(folder), "correct");
    ExpectPromise(folder, told, old);
}

// A file set aside at an earlier start stays when the next damaged one is set aside.
HUESPOTTER_FAULT(SetAside);
TEST_P(SetAside, AnEarlierSetAsideFileStays) {
    const QString folder = NewFolder();
    const auto first = PlaceOld(folder, "GG first damaged file\r\n");
    ASSERT_TRUE(QFile::rename(Target(folder), Target(folder) + ".bad"));
    const auto second = PlaceOld(folder, "GG second damaged file\r\n");
    const TTold told = Read(folder);
    EXPECT_TRUE(StillThere(folder, *first)) << "the earlier set-aside file is gone";
    ExpectPromise(folder, told, second);
}

// The most each store reads, as its row says.
qint64 ReadLimitOf(const TStore& store) {
    return IsSettings(store) ? qint64(64) << 20 : ColorListSizeLimit;
}

// Larger than the reader accepts: refused as it is measured (the file is sparse).
HUESPOTTER_FAULT(TooLargeToRead);
TEST_P(TooLargeToRead, AFileOverTheReadLimitIsLeftAndReportedAsTooLarge) {
    const QString folder = NewFolder();
    PlaceOld(folder);
    KeptLoaded = false;
    ASSERT_TRUE(QFile::resize(Target(folder), ReadLimitOf(Store()) + 1));
    const auto old = IdentityOf(Target(folder));
    const TTold told = Read(folder);
    ExpectToldOf(told, Target(folder), IsSettings(Store()) ? "cannot be read" : "larger than");
    ExpectPromise(folder, told, old);
}

// A file at the read limit that the store would write back larger: refused before it is written,
// or written so that it reads back.
HUESPOTTER_FAULT(TooLargeToWrite);
TEST_P(TooLargeToWrite, WhatIsWrittenReadsBack) {
    const QString folder = NewFolder();
    // One line exactly at the limit, ended by LF alone: CR LF or a palette's line is longer.
    const qint64 limit = ReadLimitOf(Store());
    QByteArray big =
        IsSettings(Store()) ? QByteArray("[Mine]\nkept=1\nbig=") : QByteArray("01 02 03 ");
    big.append(QByteArray(limit - big.size() - 1, 'c')).append('\n');
    const QString source = Scratch.filePath("at-the-limit.txt");
    QDir().mkpath(folder);
    WriteFile(Store().Kind == TStoreKind::skSaved || Store().Kind == TStoreKind::skCommand
                  ? source
                  : Target(folder),
              big);
    big = {};
    const auto old = IdentityOf(Target(folder));
    TTold told;
    if (Store().Kind == TStoreKind::skSaved) {
        ASSERT_TRUE(Window->LoadColorList(source));
        Messages.clear();
        Window->SaveColorList(Target(folder), Store().Format);
        told = Messages;
    } else if (Store().Kind == TStoreKind::skCommand) {
        told = RunPalette(source, Target(folder));
    } else {
        told = Session(folder, Seen);
    }
    const TFileRead back = ReadWholeFile(Target(folder), limit);
    EXPECT_NE(back.Status, TFileRead::TooLarge) << "written larger than it is read";
    if (back.Status != TFileRead::Read || (old && StillThere(folder, *old))) {
        EXPECT_FALSE(told.isEmpty()) << "not written, and nothing said";
    }
}

// ---------------------------------------------------------------------------------------------
// Two copies of the program writing the store at once.

HUESPOTTER_FAULT(TwoCopies);
TEST_P(TwoCopies, BothCopiesWritesAreKept) {
    const QString folder = NewFolder();
    const auto old = PlaceOld(folder);
    if (Store().Kind == TStoreKind::skCommand) {
        // Both race to replace OUT: it is always one of their files, whole.
        const QString other = Scratch.filePath("other.txt");
        WriteFile(other, FileOf(TPaletteFormat::pfColorList, OldEntries));
        for (int round = 0; round < 10; ++round) {
            std::vector<pid_t> copies;
            for (const QString& in : {InputList(), other})
                copies.push_back(StartProcess({HUESPOTTER_BINARY, "palette", in.toStdString(), "-o",
                                               Target(folder).toStdString()}));
            for (const pid_t pid : copies)
                EXPECT_EQ(WaitForProcess(pid, 30000), 0);
            const QByteArray out = ReadFile(Target(folder));
            EXPECT_TRUE(out == FileOf(Store().Format, Seen) ||
                        out == FileOf(Store().Format, OldEntries))
                << "round " << round << ": " << out.toStdString();
        }
        return;
    }
    // Two windows on one store: each makes its change, one closes after the other.
    TTold told;
    {
        auto first = OpenWindow(folder, told);
        auto second = OpenWindow(folder, told);
        ChangeAsTheUser(*first, {Seen.begin(), Seen.begin() + 2});
        ChangeAsTheUser(*second, {Seen.begin() + 2, Seen.end()});
        first.reset();
    }
    ExpectPromise(folder, told, old);
}

// ---------------------------------------------------------------------------------------------
// A kill while the store is being written: the real program, on a private X server, killed the
// moment its new file appears beside the old one.

// Tells when a file is created in a folder.
class TCreationWatch {
public:
    explicit TCreationWatch(const QString& folder) : Fd(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(Fd, Local(folder).constData(), IN_CREATE);
    }
    ~TCreationWatch() { close(Fd); }
    TCreationWatch(const TCreationWatch&) = delete;
    TCreationWatch& operator=(const TCreationWatch&) = delete;

    bool Wait(int ms) const {
        pollfd ready{Fd, POLLIN, 0};
        return poll(&ready, 1, ms) == 1;
    }

private:
    int Fd;
};

// Big files, so that their writes take a while: entries or sections by the hundred thousand.
constexpr int BigCount = 300000;

QByteArray BigListOf(TPaletteFormat format) {
    TEntries entries;
    for (int i = 0; i < BigCount; ++i)
        entries.push_back({TGraphicsColor(i), "entry " + std::to_string(i)});
    return FileOf(format, entries);
}

QByteArray BigFileOf(const TStore& store) {
    if (!IsSettings(store)) return BigListOf(store.Format);
    QByteArray bytes(OldSettings);
    for (int i = 0; i < BigCount; ++i)
        bytes += "\n[Section " + QByteArray::number(i) + "]\nkey=" + QByteArray::number(i) + "\n";
    return bytes;
}

// Whether the file is a whole one: the big old file's last entry or section is in it.
bool IsWhole(const TStore& store, const QByteArray& bytes) {
    if (IsSettings(store))
        return TIniDocument(bytes.toStdString())
                   .ReadString("Section " + std::to_string(BigCount - 1), "key", "") ==
               std::to_string(BigCount - 1);
    if (!IsReadablePaletteFormat(store.Format)) {
        std::string last = "#";
        AppendHexColor(last, TGraphicsColor(BigCount - 1), "");
        return bytes.toUpper().contains(QByteArray::fromStdString(last));
    }
    const TPaletteRead read =
        ReadPalette(std::string_view(bytes.constData(), bytes.size()), store.Format);
    return read.Fault.empty() &&
           std::count_if(read.Entries.begin(), read.Entries.end(), [](const TColorListEntry& e) {
               return e.Comment == "entry " + std::to_string(BigCount - 1);
           }) == 1;
}

// The real program's surroundings: a private X server and the store's folders below the cell's.
TProcessOptions ProgramEnvironment(const TStore& store, const TXvfb& server, const QString& folder,
                                   const QString& scratch) {
    const QString config = QDir(scratch).filePath("config");
    WriteFile(config + "/Huespotter/Huespotter.cfg",
              store.Kind == TStoreKind::skKept
                  ? "[Main]\nLanguage=English\nHotkey=0\nKeepHistory=1\n"
                  : "[Main]\nLanguage=English\nHotkey=0\n");
    return X11ProgramEnvironment(
        server.Display(), scratch.toStdString(),
        (store.Kind == TStoreKind::skSettings ? folder : config).toStdString(),
        folder.toStdString());
}

// The program's window on the store, shown; its process, or 0 when it never showed.
pid_t StartWindowOn(const TStore& store, const QString& folder,
                    const TProcessOptions& environment) {
    std::vector<std::string> argv = {HUESPOTTER_BINARY};
    if (store.Kind == TStoreKind::skSettingsIni) {
        const QString copy = QDir(folder).filePath("huespotter");
        if (!QFile::copy(QStringLiteral(HUESPOTTER_BINARY), copy)) return 0;
        argv = {copy.toStdString(), "-ini"};
    }
    const pid_t pid = StartProcess(argv, environment);
    const bool shown = RunProcess({"/usr/bin/xdotool", "search", "--sync", "--onlyvisible",
                                   "--name", "^Huespotter $"},
                                  environment)
                           .Status == 0;
    if (!shown) StopProcess(pid);
    return shown ? pid : 0;
}

// The window picks the colour under the pointer, as its hotkey would.
void PickInTheWindow(const TProcessOptions& environment) {
    EXPECT_EQ(RunProcess({HUESPOTTER_BINARY, "pick", "--add"}, environment).Status, 0);
}

HUESPOTTER_FAULT(Killed);
TEST_P(Killed, AKillDuringTheWriteLeavesTheFileWhole) {
    const TXvfb server("640x480x24");
    const QString folder = NewFolder();
    const QString target = Target(folder);
    // The command writes the big list; the others hold it and write it again.
    const bool command =
        Store().Kind == TStoreKind::skSaved || Store().Kind == TStoreKind::skCommand;
    const QString source = Scratch.filePath("big.txt");
    if (command) WriteFile(source, BigListOf(TPaletteFormat::pfColorList));
    const auto old = command ? PlaceOld(folder) : PlaceOld(folder, BigFileOf(Store()));
    const TProcessOptions environment = ProgramEnvironment(Store(), server, folder, Scratch.path());
    const TCreationWatch watch(QFileInfo(target).absolutePath());
    pid_t pid = 0;
    if (command) {
        pid = StartProcess(
            {HUESPOTTER_BINARY, "palette", source.toStdString(), "-o", target.toStdString()},
            environment);
    } else {
        pid = StartWindowOn(Store(), folder, environment);
        ASSERT_NE(pid, 0) << "the window never showed";
        // The orderly end writes the settings, a pick the kept history.
        if (Store().Kind == TStoreKind::skKept)
            PickInTheWindow(environment);
        else
            kill(pid, SIGTERM);
    }
    const bool began = watch.Wait(60000);
    kill(pid, SIGKILL);
    WaitForProcess(pid, 10000);
    ASSERT_TRUE(began) << "the write never began";
    EXPECT_TRUE(StillThere(folder, *old) || IsWhole(Store(), ReadFile(target)))
        << "the file was cut short";
}

// A second signal while the orderly end writes a big store: the end goes on to its finish.
HUESPOTTER_FAULT(SecondSignal);
TEST_P(SecondSignal, ASecondSignalDuringTheOrderlyEndLosesNothing) {
    const TXvfb server("640x480x24");
    const QString folder = NewFolder();
    PlaceOld(folder, BigFileOf(Store()));
    const TProcessOptions environment = ProgramEnvironment(Store(), server, folder, Scratch.path());
    const pid_t pid = StartWindowOn(Store(), folder, environment);
    ASSERT_NE(pid, 0) << "the window never showed";
    if (Store().Kind == TStoreKind::skKept) PickInTheWindow(environment);
    kill(pid, SIGTERM);
    usleep(50000);
    kill(pid, SIGHUP);
    EXPECT_EQ(WaitForProcess(pid, 120000), 0) << "the second signal ended it";
    EXPECT_TRUE(IsWhole(Store(), ReadFile(Target(folder))));
    const QString settings =
        IsSettings(Store()) ? Target(folder) : Scratch.filePath("config/Huespotter/Huespotter.cfg");
    EXPECT_NE(TIniDocument(ReadFile(settings).toStdString()).ReadString("Main", "ZoomState", ""),
              "")
        << "the settings were not written at the end";
}

} // namespace

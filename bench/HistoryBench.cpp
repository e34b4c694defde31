// SPDX-License-Identifier: MIT
// The history at the scale of a long-lived colour list: a million entries opened into the
// window, saved as text and as a page, one more pick on top of them, and kept between sessions.
#include "GUIMain.h"
#include "TestSampler.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

constexpr int Entries = 1'000'000;

// A colour list of a million lines, every tenth with a comment.
const QString& MillionLineFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath("million.txt");
        std::ofstream out(file.toStdString(), std::ios::binary);
        char line[64];
        for (int i = 0; i < Entries; ++i) {
            const int n =
                std::snprintf(line, sizeof line, "%02X %02X %02X%s\r\n", i & 0xFF, (i >> 8) & 0xFF,
                              (i >> 16) & 0xFF, i % 10 == 0 ? " a comment of some length" : "");
            out.write(line, n);
        }
        return file;
    }();
    return path;
}

std::unique_ptr<TfmColorPicker> NewWindow() {
    auto window =
        std::make_unique<TfmColorPicker>(std::make_unique<TTestSampler>(TRect{0, 0, 8, 8}));
    window->ExecDialog = [](QDialog&) { return 0; };
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Resident memory of the process, in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_MemoryPerEntry(benchmark::State& state) {
    const QString& file = MillionLineFile();
    auto window = NewWindow();
    for (auto _ : state) {
        const long before = ResidentKiB();
        window->LoadColorList(file);
        // A label, not a counter: the CSV form needs the same counters in every benchmark.
        state.SetLabel(std::to_string(double(ResidentKiB() - before) * 1024 / Entries) +
                       " bytes per entry");
    }
}
BENCHMARK(BM_MemoryPerEntry)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenMillionLines(benchmark::State& state) {
    const QString& file = MillionLineFile();
    auto window = NewWindow();
    for (auto _ : state) {
        window->LoadColorList(file);
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(window->HistoryColors().size()) + " entries");
}
BENCHMARK(BM_OpenMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveMillionLines(benchmark::State& state) {
    auto window = NewWindow();
    window->LoadColorList(MillionLineFile());
    QTemporaryDir folder;
    const bool html = state.range(0) == 1;
    for (auto _ : state)
        window->SaveColorList(folder.filePath("out"),
                              html ? TPaletteFormat::pfHtml : TPaletteFormat::pfColorList);
    state.SetLabel(html ? "HTML page" : "text");
}
BENCHMARK(BM_SaveMillionLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickOnTopOfAMillion(benchmark::State& state) {
    auto window = NewWindow();
    window->LoadColorList(MillionLineFile());
    TGraphicsColor c = 0;
    for (auto _ : state) {
        window->SetPickedColor(c++ & 0xFFFFFF, true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PickOnTopOfAMillion)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Delete on a selected row in the middle of the list, with the pick of the selection outside
// the time.
void BM_DeleteSelectedOfAMillion(benchmark::State& state) {
    auto window = NewWindow();
    window->LoadColorList(MillionLineFile());
    auto* view = window->findChild<QAbstractItemView*>("lbDraw");
    QAction* deleteColour = window->findChild<QAction*>("acDelete");
    for (auto _ : state) {
        state.PauseTiming();
        view->selectionModel()->select(view->model()->index(Entries / 2, 0),
                                       QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        deleteColour->trigger();
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(window->HistoryColors().size()) + " entries left");
}
BENCHMARK(BM_DeleteSelectedOfAMillion)->Unit(benchmark::kMicrosecond)->Iterations(200);

// One write of the kept history at a million entries, the pick before it outside the time: as
// this copy left the file, or after another copy kept a pick of its own there (read and merged).
void BM_KeptHistoryWriteOfAMillion(benchmark::State& state) {
    QTemporaryDir home;
    TfmColorPicker window(std::make_unique<TTestSampler>(TRect{0, 0, 8, 8}),
                          TSettingsLocation{QCoreApplication::applicationFilePath(),
                                            {},
                                            home.path(),
                                            nullptr,
                                            home.filePath("share")});
    window.ExecDialog = [](QDialog&) { return 0; };
    window.MessageHandler = [](const QString&, TfmColorPicker::TMessageKind) {};
    window.LoadColorList(MillionLineFile());
    window.findChild<QAction*>("acKeepHistory")->trigger();
    QFile kept(home.filePath("share/Huespotter/history.txt"));
    const bool otherCopy = state.range(0) == 1;
    TGraphicsColor c = 0xFFFFFF, other = 0x7FFFFF; // apart from each other and from the list
    for (auto _ : state) {
        state.PauseTiming();
        window.SetPickedColor(c--, true);
        if (otherCopy && kept.open(QIODevice::Append)) {
            kept.write(QString::asprintf("%02X %02X %02X other\r\n", other & 0xFF,
                                         other >> 8 & 0xFF, other >> 16 & 0xFF)
                           .toLatin1());
            --other;
            kept.close();
        }
        state.ResumeTiming();
        window.FlushStoredHistory();
    }
    state.SetLabel(otherCopy ? "another copy wrote in between" : "the file as this copy left it");
}
BENCHMARK(BM_KeptHistoryWriteOfAMillion)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: MIT
#include "Application.h"
#include "CommandLine.h"
#include "Desktop.h"
#include "GUIMain.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <new>

namespace {

void BringForward(TfmColorPicker& window) {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
}

// What reaches the running window from outside: a signal ends it, later starts raise it, pick
// through it or open a file into it.
void ConnectRequests(TfmColorPicker& window, TTerminationSignals& termination,
                     TSingleInstance& instance) {
    QObject::connect(&termination, &TTerminationSignals::Received, &window,
                     window.Guarded(&TfmColorPicker::EndWithoutQuestion));
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &window,
                     window.Guarded([&window] { BringForward(window); }));
    QObject::connect(&instance, &TSingleInstance::PickRequested, &window,
                     window.Guarded(&TfmColorPicker::PickAsHotkey));
    QObject::connect(&instance, &TSingleInstance::OpenRequested, &window,
                     window.Guarded([&window](const QString& path) {
                         BringForward(window);
                         window.OpenColorList(path);
                     }));
}

// The file, when given, opens into the history of the running copy, or of this one once shown.
int RunWindow(int argc, char** argv, TSingleInstance::TRequest request, const QString& file = {}) {
    LeaveParentConsole();
    TSamplerChoice choice = CreateColorSampler();
    if (!choice.Sampler) {
        std::fprintf(stderr, "huespotter: %s\n", choice.Notice.c_str());
        return esFailure;
    }
    if (!choice.WindowPlatform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.WindowPlatform));

    THuespotterApplication application(argc, argv);
    EndInOneLineWhenTheDisplayIsLost(esFailure);
    // A key bound to pick --add says what is missing, as pick does, rather than wake a window
    // that cannot pick.
    if (request == TSingleInstance::rqPick)
        if (const std::optional<TPickProblem> problem = choice.Sampler->PickUnavailable()) {
            std::fprintf(stderr, "huespotter: %s\n", PickProblemText(*problem));
            return esFailure;
        }
    // From here a logout or kill waits for the event loop, then ends it as a close without the
    // question (quit() would ask it).
    TTerminationSignals termination;
    TSingleInstance instance;
    if (!instance.Claim(request, file)) return esSuccess;

    TfmColorPicker fmColorPicker(std::move(choice.Sampler));
    ConnectRequests(fmColorPicker, termination, instance);
    fmColorPicker.show();
    application.SetProgramIcon();
    if (request == TSingleInstance::rqPick) fmColorPicker.PickAsHotkey();
    if (request == TSingleInstance::rqOpen) fmColorPicker.OpenColorList(file);
    const int status = application.exec();
    // The window saves as it goes; a start meanwhile waits for that and then shows its own.
    instance.HandOver();
    return status;
}

int Run(int argc, char** argv, const TStandardStreams& streams) {
    TCommandContext context;
    context.Out = streams.Out;
    context.Err = streams.Err;
    context.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
    context.PickIntoWindow = [argc, argv] {
        return RunWindow(argc, argv, TSingleInstance::rqPick);
    };
    context.OpenInWindow = [argc, argv](const std::string& path) {
        const QString file =
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath();
        return RunWindow(argc, argv, TSingleInstance::rqOpen, file);
    };
    if (const std::optional<int> status = RunCommandLine({argv + 1, argv + argc}, context))
        return *status;
    return RunWindow(argc, argv, TSingleInstance::rqRaise);
}

} // namespace

// Memory that runs short where no handler catches it (a command, the window as it starts) ends
// the program with one line rather than an abort; output files are only replaced once complete.
int main(int argc, char** argv) {
    const TStandardStreams streams = UseParentConsole();
    try {
        return Run(argc, argv, streams);
    } catch (const std::bad_alloc&) {
        std::fputs("huespotter: there is not enough memory\n", streams.Err);
        return esFailure;
    }
}

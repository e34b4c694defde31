#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the start goes, stage by stage: the program runs under callgrind on a private X server
# until its window is mapped, and the instructions of each stage are printed with their share.
# Instruction counts are stable from run to run where times are not.
set -euo pipefail
source "$(dirname "$0")/private_display.sh"

profile=$runtime/callgrind.out
read -r pid _ < <("$window_bench" --start valgrind --tool=callgrind --callgrind-out-file="$profile" \
    "$binary")
# The dump at the map is the start; what runs after it is left out.
callgrind_control --dump "$pid" >/dev/null 2>&1
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
pid=

stages=(
    "before main (the dynamic loader)|*"
    "application object (Qt, X connection)|THuespotterApplication::THuespotterApplication("
    "window's controls|Ui_TfmColorPicker::setupUi("
    "  of which the first text: font database|QFontDatabasePrivate::ensureFontDatabase()"
    "    of which fontconfig reading its setup|FcInit"
    "design font|TfmColorPicker::UseDesignFont("
    "design scale|TfmColorPicker::ApplyDesignScale("
    "settings and the catalogue|TfmColorPicker::LoadSettings("
    "  of which the catalogue|Language()"
    "history|TfmColorPicker::SetupHistory("
    "texts of the language|TfmColorPicker::ApplyLanguage("
    "  of which Qt's translations|TQtTranslations::Load("
    "text fitting (all calls)|TMainLayout::FitTexts("
    "hotkey|TColorSampler::SetHotkey("
    "show and map|QWidget::show()"
    "program's icon, once shown (as far as the map)|THuespotterApplication::SetProgramIcon("
)
callgrind_stages "$profile".1 "instructions from start to mapped window" 1 "${stages[@]}"

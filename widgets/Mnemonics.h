// SPDX-License-Identifier: MIT
// The letters that, with Alt, choose a menu or command from the keyboard, in any language.
#pragma once

#include <QString>
#include <QStringList>

/**
 * The captions of one menu (or of the commands of one window) with a mnemonic each, unique
 * among them in any letter case. A caption takes the first free letter or digit that a
 * keyboard types directly, at the start of a word first; a caption written in a script typed
 * through an input method (Chinese, Japanese, Korean) takes a free Latin letter of its English
 * caption, after it in brackets, "(&O)", as programs in those languages do; so does a caption in
 * a script whose letters join (Arabic), which an underlined letter would break apart. A literal "&"
 * stays one. englishCaptions holds one caption for each of captions.
 */
QStringList WithMnemonics(const QStringList& captions, const QStringList& englishCaptions);

/** A caption as shown and read: without its mnemonic marks, bracketed letter included. */
QString WithoutMnemonic(const QString& caption);

/** The mnemonic's letter in lower case, or an empty string for a caption without one. */
QString MnemonicOf(const QString& caption);

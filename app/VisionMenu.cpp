// SPDX-License-Identifier: MIT
#include "VisionMenu.h"

#include "GUILang.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// The deficiencies' items and names, by their numbers.
constexpr struct {
    const char* Item;
    const char* Name;
} Deficiency[] = {{"acVisionNormal", "Normal Vision"},
                  {"acVisionProtan", "Protanopia"},
                  {"acVisionDeutan", "Deuteranopia"},
                  {"acVisionTritan", "Tritanopia"},
                  {"acVisionAchromatopsia", "Achromatopsia"}};
// The constructor and Retranslate index the table with numbers from 0 to vdLast, so a deficiency
// without a row here would be read past the end.
static_assert(std::size(Deficiency) == vdLast + 1);

// Gives -1 when no item is checked, since 0 is itself the number of a first item.
int CheckedNumber(const QActionGroup* group) {
    const QAction* checked = group->checkedAction();
    return checked ? checked->data().toInt() : -1;
}

// Compares against every action's stored number, so a number that no item carries leaves the whole
// group unchecked.
void CheckNumber(QActionGroup* group, int number) {
    for (QAction* action : group->actions())
        action->setChecked(action->data().toInt() == number);
}

} // namespace

TVisionMenu::TVisionMenu(QMenu& menu)
    : QObject(&menu), mmiVision(new QMenu(&menu)), mmiSeverity(new QMenu(mmiVision)) {
    mmiVision->setObjectName(QStringLiteral("mmiVision"));
    mmiSeverity->setObjectName(QStringLiteral("mmiSeverity"));
    menu.addMenu(mmiVision);
    Deficiencies = AddChoices(mmiVision, vdLast + 1);
    for (QAction* action : Deficiencies->actions())
        action->setObjectName(QString::fromLatin1(Deficiency[action->data().toInt()].Item));
    mmiVision->addSeparator();
    mmiVision->addMenu(mmiSeverity);
    Severities = AddChoices(mmiSeverity, FullSeverity);
    for (QAction* action : Severities->actions()) {
        // AddChoices numbers from 0, but severities count from 1: the first item goes from 0 to 1
        // and reads 10%, the tenth from 9 to 10 and reads 100%.
        action->setData(action->data().toInt() + 1); // tenths 1 to 10
        const QString percent = QString::number(10 * action->data().toInt());
        action->setObjectName(QStringLiteral("acSeverity") + percent);
        action->setText(percent + QLatin1Char('%'));
    }
    SetVision({});
    for (QActionGroup* group : {Deficiencies, Severities})
        connect(group, &QActionGroup::triggered, this, &TVisionMenu::Chosen);
    Retranslate();
}

// The menu owns the actions and this object owns the group. A QActionGroup is exclusive by
// default, which keeps one choice at a time.
QActionGroup* TVisionMenu::AddChoices(QMenu* menu, int count) {
    auto* group = new QActionGroup(this);
    for (int i = 0; i < count; ++i) {
        QAction* action = menu->addAction(QString());
        action->setCheckable(true);
        action->setData(i);
        group->addAction(action);
    }
    return group;
}

TVision TVisionMenu::Vision() const {
    return VisionOf(CheckedNumber(Deficiencies), CheckedNumber(Severities));
}

void TVisionMenu::SetVision(TVision vision) {
    CheckNumber(Deficiencies, vision.Deficiency);
    CheckNumber(Severities, vision.Severity);
    // Checking an action from code emits toggled but not triggered, so the connection to Chosen
    // stays silent and the call has to be made here.
    Chosen();
}

void TVisionMenu::Chosen() {
    const TVision vision = Vision();
    // Normal vision and achromatopsia have no degrees.
    mmiSeverity->setEnabled(vision.Deficiency != vdNone && vision.Deficiency != vdAchromatopsia);
    emit VisionChanged(vision);
}

void TVisionMenu::Retranslate() {
    mmiVision->setTitle(Language().Translate(QStringLiteral("Colour Vision")));
    mmiSeverity->setTitle(Language().Translate(QStringLiteral("Severity")));
    const QList<QAction*> items = Deficiencies->actions();
    // Relies on the group listing its actions in the order they were added, which makes position i
    // the table row too.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(Language().Translate(QString::fromLatin1(Deficiency[i].Name)));
}

// SPDX-License-Identifier: MIT
#include "OSWayland.h"

#include "VirtualKeys.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString ShortcutId = QStringLiteral("pick");
// A fixed session token: KDE names the shortcut's component after it, so a trigger that the user
// changes there stays with the program from one start to the next.
const QString SessionToken = QStringLiteral("huespotter");

// A property read, answered at once; a portal that does not answer in time is stalled, which
// is not the same as missing.
constexpr int CallTimeoutMs = 10000;
constexpr int SessionTimeoutMs = 30000;
// Long enough for a close to reach the portal; a backend that is busy with its picker (as the
// wlr backend is while its picker runs) does not answer it before the picker ends.
constexpr int CloseTimeoutMs = 1000;

/** One shortcut as the portal takes and lists them: (sa{sv}). */
struct TShortcut {
    QString Id;
    QVariantMap Properties;
};
using TShortcuts = QList<TShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const TShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(TShortcut)

namespace {

enum class TOutcome { Success, Cancelled, Ended, TimedOut, Unavailable, NoBus };

// The portal's codes: 0 done, 1 cancelled by the user, 2 ended otherwise: Escape in some
// pickers, or a backend that could not be reached (the portal answers the same for both).
TOutcome OutcomeOf(uint code) {
    if (code == 0) return TOutcome::Success;
    return code == 1 ? TOutcome::Cancelled : TOutcome::Ended;
}

// The portal answers a call once it is free: a picker that is open holds a second pick's call
// until it ends. Only an error of its own says that the portal is not there.
bool IsSlowAnswer(const QDBusError& error) {
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
           error.type() == QDBusError::TimedOut;
}

// The triggers of the XDG shortcuts format, where the Windows (Meta) key is LOGO.
QString PreferredTrigger(std::uint16_t hotkey) {
    QString text = QString::fromStdString(HotkeyText(hotkey));
    text.replace(QStringLiteral("Shift+"), QStringLiteral("SHIFT+"));
    text.replace(QStringLiteral("Ctrl+"), QStringLiteral("CTRL+"));
    text.replace(QStringLiteral("Meta+"), QStringLiteral("LOGO+"));
    text.replace(QStringLiteral("Alt+"), QStringLiteral("ALT+"));
    return text;
}

// Whether two triggers name the same keys, whatever their order and letter case.
bool SameTrigger(const QString& a, const QString& b) {
    const auto keys = [](const QString& trigger) {
        QStringList parts = trigger.toUpper().split(u'+');
        parts.replaceInStrings(QStringLiteral("CONTROL"), QStringLiteral("CTRL"));
        parts.replaceInStrings(QStringLiteral("META"), QStringLiteral("LOGO"));
        parts.sort();
        return parts;
    };
    return keys(a) == keys(b);
}

std::uint32_t Channel(double unit) {
    return std::uint32_t(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

// The portal's colour is three reals 0..1, each rounded to the nearest channel value.
bool ReadColor(const QVariant& value, TScreenColor& color) {
    if (!value.canConvert<QDBusArgument>()) return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    double r = 0, g = 0, b = 0;
    argument.beginStructure();
    argument >> r >> g >> b;
    argument.endStructure();
    color = Channel(r) | Channel(g) << 8 | Channel(b) << 16;
    return true;
}

// Asks for a portal interface's version: an error answer means the interface is not there.
QDBusMessage VersionQuery(const QString& interface) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get.setArguments({interface, QStringLiteral("version")});
    return get;
}

// One portal request: the call, then its Response signal on the request object, subscribed
// before the call so that a quick answer cannot be missed. Deletes itself when it ends.
class TPortalRequest : public QObject {
    Q_OBJECT
public:
    using TDone = std::function<void(TOutcome, const QVariantMap&)>;

    TPortalRequest(QDBusConnection bus, QObject* parent, TDone done)
        : QObject(parent), Bus(std::move(bus)), Done(std::move(done)) {}
    // A request still open as its owner goes: its picker would stay on the screen for nobody.
    ~TPortalRequest() override {
        if (Done) Bus.call(CloseMessage(), QDBus::NoBlock);
    }

    /** options gets the handle token; arguments go before it. */
    void Start(const QString& interface, const QString& method, QVariantList arguments,
               QVariantMap options, const QString& token, int responseTimeoutMs) {
        options.insert(QStringLiteral("handle_token"), token);
        arguments << options;
        Subscribe(PredictedPath(token));
        QDBusMessage call =
            QDBusMessage::createMethodCall(PortalService, PortalPath, interface, method);
        call.setArguments(arguments);
        // The call waits as long as its answer may: a busy portal answers it late.
        auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call, responseTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) { Answered(*w); });
        Timeout_.setSingleShot(true);
        connect(&Timeout_, &QTimer::timeout, this, &TPortalRequest::TimedOut);
        Timeout_.start(responseTimeoutMs);
    }

    /** True once the request was given up and its close is on its way. */
    bool Closing() const { return Closing_; }

public slots:
    void Response(uint code, const QVariantMap& results) { Finish(OutcomeOf(code), results); }

private:
    // Where the portal puts the request: the caller's unique name without its colon and with
    // its dots as underscores, then the token.
    QString PredictedPath(const QString& token) const {
        QString sender = Bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        return PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
    }

    void Subscribe(const QString& path) {
        Path_ = path;
        Bus.connect(PortalService, Path_, RequestInterface, QStringLiteral("Response"), this,
                    SLOT(Response(uint, QVariantMap)));
    }

    void Unsubscribe() {
        Bus.disconnect(PortalService, Path_, RequestInterface, QStringLiteral("Response"), this,
                       SLOT(Response(uint, QVariantMap)));
    }

    void Answered(QDBusPendingCallWatcher& watcher) {
        watcher.deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = watcher;
        if (reply.isError()) {
            if (IsSlowAnswer(reply.error())) return; // the request's own timeout closes it
            return Finish(TOutcome::Unavailable, {});
        }
        // Portals older than the predicted path put the request elsewhere.
        if (const QString path = reply.value().path(); path != Path_) {
            Unsubscribe();
            Subscribe(path);
        }
    }

    // The portal is asked to close the open picker, so that it does not stay on the screen
    // unanswered. The request ends once the close has gone out: a process that ended at once
    // could drop the call. A portal still busy with the call takes the close after it, at the
    // predicted path.
    void TimedOut() {
        Closing_ = true;
        auto* watcher =
            new QDBusPendingCallWatcher(Bus.asyncCall(CloseMessage(), CloseTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    Finish(TOutcome::TimedOut, {});
                });
    }

    QDBusMessage CloseMessage() const {
        return QDBusMessage::createMethodCall(PortalService, Path_, RequestInterface,
                                              QStringLiteral("Close"));
    }

    void Finish(TOutcome outcome, const QVariantMap& results) {
        if (!Done) return;
        Timeout_.stop();
        Unsubscribe();
        std::exchange(Done, nullptr)(outcome, results);
        deleteLater();
    }

    QDBusConnection Bus;
    TDone Done;
    QString Path_;
    QTimer Timeout_;
    bool Closing_ = false;
};

// Receives the shortcut's activations for the sampler's portal.
class TShortcutListener : public QObject {
    Q_OBJECT
public:
    using TActivated = std::function<void(const QString& session, const QString& id)>;

    TShortcutListener(const QDBusConnection& bus, QObject* parent, TActivated activated)
        : QObject(parent), Activated_(std::move(activated)) {
        // The slot's types are looked up by name, which Qt knows only once they are registered.
        qRegisterMetaType<QDBusObjectPath>();
        QDBusConnection(bus).connect(PortalService, PortalPath, ShortcutsInterface,
                                     QStringLiteral("Activated"), this,
                                     SLOT(Activated(QDBusObjectPath, QString, qulonglong)));
    }

public slots:
    // Without the options argument: a 1.16 frontend may send the signal without it.
    void Activated(const QDBusObjectPath& session, const QString& id, qulonglong) {
        Activated_(session.path(), id);
    }

private:
    TActivated Activated_;
};

} // namespace

// The portal's side of the sampler: the pick, the shortcut's session and what is missing.
class TColorSamplerWayland::TPortal : public QObject {
    Q_OBJECT
public:
    explicit TPortal(TColorSamplerWayland& sampler)
        : Sampler_(sampler), Bus(QDBusConnection::sessionBus()) {
        qDBusRegisterMetaType<TShortcut>();
        qDBusRegisterMetaType<TShortcuts>();
        new TShortcutListener(Bus, this, [this](const QString& session, const QString& id) {
            if (session == Session_ && id == ShortcutId) Sampler_.RequestPick();
        });
    }

    ~TPortal() override { CloseSession(); }

    void Pick() {
        if (Picking) {
            // A pick asked for while the last one is being given up comes right after it.
            PickAfterClose = Pick_ && Pick_->Closing();
            return;
        }
        if (!Bus.isConnected()) {
            // Later, as a portal's answer would come: the caller's event loop may not run yet.
            QMetaObject::invokeMethod(
                this, [this] { Picked(TOutcome::NoBus, {}); }, Qt::QueuedConnection);
            return;
        }
        Picking = true;
        Pick_ = Request([this](TOutcome outcome, const QVariantMap& results) {
            Picking = false;
            Picked(outcome, results);
            if (std::exchange(PickAfterClose, false)) Pick();
        });
        Pick_->Start(ScreenshotInterface, QStringLiteral("PickColor"), {QString()}, {}, NextToken(),
                     int(Sampler_.PickTimeout.count()));
    }

    /**
     * Declares the hotkey in a new session, or none for Key 0. One declaration at a time: the
     * session's path comes from a fixed token, so a new one waits until the last is answered.
     */
    void DeclareShortcut() {
        const std::uint16_t wanted = Sampler_.Key == 0 ? 0 : Sampler_.Hotkey;
        if (Declaring || wanted == Declared) return;
        CloseSession();
        Declared = wanted;
        if (wanted == 0) return;
        ++Declarations;
        if (!Bus.isConnected()) return Report(ppNoSessionBus);
        Declaring = true;
        const TShortcuts shortcuts{Shortcut()};
        // Older portals register the shortcuts only from this option, current ones only when
        // they are bound; ListShortcuts tells which kind answered.
        const QVariantMap options{{QStringLiteral("session_handle_token"), SessionToken},
                                  {QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}};
        Request([this](TOutcome outcome, const QVariantMap& results) {
            Declaring = false;
            SessionCreated(outcome, results);
        })
            ->Start(ShortcutsInterface, QStringLiteral("CreateSession"), {}, options, NextToken(),
                    SessionTimeoutMs);
    }

    std::optional<TPickProblem> Unavailable() {
        if (!Bus.isConnected()) return ppNoSessionBus;
        const QDBusMessage answer =
            Bus.call(VersionQuery(ScreenshotInterface), QDBus::Block, CallTimeoutMs);
        if (answer.type() == QDBusMessage::ErrorMessage && !IsSlowAnswer(QDBusError(answer)))
            return ppNoScreenPicker;
        return std::nullopt;
    }

private:
    TPortalRequest* Request(TPortalRequest::TDone done) {
        return new TPortalRequest(Bus, this, std::move(done));
    }

    QString NextToken() { return QStringLiteral("huespotter%1").arg(++Tokens); }

    TShortcut Shortcut() const {
        return {ShortcutId,
                {{QStringLiteral("description"), QStringLiteral("Pick a screen colour")},
                 {QStringLiteral("preferred_trigger"), PreferredTrigger(Sampler_.Hotkey)}}};
    }

    void Picked(TOutcome outcome, const QVariantMap& results) {
        if (outcome == TOutcome::Unavailable) Report(ppNoScreenPicker);
        if (outcome == TOutcome::NoBus) Report(ppNoSessionBus);
        TNotifyWindow* window = Sampler_.NotifyWindow;
        if (!window) return;
        TScreenColor color = 0;
        if (outcome == TOutcome::Success &&
            ReadColor(results.value(QStringLiteral("color")), color)) {
            // The picker is there after all: a later lack of it is news again.
            Reported &= ~(1u << ppNoScreenPicker | 1u << ppNoSessionBus);
            window->PickedColorArrived(color);
        } else if (outcome == TOutcome::TimedOut)
            window->PickTimedOut();
        else if (outcome == TOutcome::Ended)
            window->PickEnded();
        else
            window->PickCancelled();
    }

    void SessionCreated(TOutcome outcome, const QVariantMap& results) {
        const QString session = results.value(QStringLiteral("session_handle")).toString();
        if (outcome != TOutcome::Success || session.isEmpty()) return ShortcutsMissing();
        Session_ = session;
        // The hotkey changed while the portal answered.
        if (Declared != (Sampler_.Key == 0 ? 0 : Sampler_.Hotkey)) return DeclareShortcut();
        Request([this, session](TOutcome listed, const QVariantMap& list) {
            if (session == Session_) BindUnlessListed(listed, list);
        })
            ->Start(ShortcutsInterface, QStringLiteral("ListShortcuts"),
                    {QVariant::fromValue(QDBusObjectPath(Session_))}, {}, NextToken(),
                    SessionTimeoutMs);
    }

    // A shortcut listed at a first start is the user's; a changed hotkey is asked for anew.
    void BindUnlessListed(TOutcome outcome, const QVariantMap& results) {
        if (outcome != TOutcome::Success) return ShortcutsMissing();
        const std::optional<QString> trigger = ListedTrigger(results);
        if (trigger && Declarations == 1) return TriggerBound(*trigger);
        const QString session = Session_;
        Request([this, session](TOutcome bound, const QVariantMap& list) {
            if (bound != TOutcome::Success) return ShortcutsMissing();
            if (session != Session_) return;
            const std::optional<QString> boundTrigger = ListedTrigger(list);
            if (boundTrigger) TriggerBound(*boundTrigger);
            if (!boundTrigger || !SameTrigger(*boundTrigger, PreferredTrigger(Sampler_.Hotkey)))
                OfferConfiguration();
        })
            ->Start(ShortcutsInterface, QStringLiteral("BindShortcuts"),
                    {QVariant::fromValue(QDBusObjectPath(Session_)),
                     QVariant::fromValue(TShortcuts{Shortcut()}), QString()},
                    {}, NextToken(), SessionTimeoutMs);
    }

    // The pick shortcut's trigger in the desktop's words, when the answer lists the shortcut.
    static std::optional<QString> ListedTrigger(const QVariantMap& results) {
        const auto listed = qdbus_cast<TShortcuts>(results.value(QStringLiteral("shortcuts")));
        const auto pick = std::find_if(listed.begin(), listed.end(),
                                       [](const TShortcut& s) { return s.Id == ShortcutId; });
        if (pick == listed.end()) return std::nullopt;
        return pick->Properties.value(QStringLiteral("trigger_description")).toString();
    }

    void TriggerBound(const QString& trigger) {
        if (Sampler_.NotifyWindow) Sampler_.NotifyWindow->HotkeyBound(trigger.toStdString());
    }

    // A desktop that kept another trigger lets the user change it in its own dialog, from
    // version 2 of the interface on.
    void OfferConfiguration() {
        auto* watcher = new QDBusPendingCallWatcher(
            Bus.asyncCall(VersionQuery(ShortcutsInterface), CallTimeoutMs), this);
        connect(
            watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> version = *w;
                if (version.isError() || version.value().variant().toUInt() < 2) return;
                QDBusMessage configure =
                    QDBusMessage::createMethodCall(PortalService, PortalPath, ShortcutsInterface,
                                                   QStringLiteral("ConfigureShortcuts"));
                configure.setArguments(
                    {QVariant::fromValue(QDBusObjectPath(Session_)), QString(), QVariantMap()});
                Bus.call(configure, QDBus::NoBlock);
            });
    }

    // Without a screen picker the hotkey does not matter: that is the one thing to say.
    void ShortcutsMissing() {
        auto* watcher = new QDBusPendingCallWatcher(
            Bus.asyncCall(VersionQuery(ScreenshotInterface), CallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const bool missing = w->isError() && !IsSlowAnswer(w->error());
                    Report(missing ? ppNoScreenPicker : ppNoGlobalShortcuts);
                });
    }

    // Once missing, the picker or the bus is the one thing to say.
    void Report(TPickProblem problem) {
        const unsigned bit = 1u << problem;
        const unsigned overriding = 1u << ppNoScreenPicker | 1u << ppNoSessionBus;
        if (Reported & overriding || Reported & bit) return;
        Reported |= bit;
        if (Sampler_.NotifyWindow) Sampler_.NotifyWindow->ShowPickProblem(problem);
    }

    void CloseSession() {
        const QString session = std::exchange(Session_, {});
        if (session.isEmpty()) return;
        Bus.call(QDBusMessage::createMethodCall(PortalService, session,
                                                QStringLiteral("org.freedesktop.portal.Session"),
                                                QStringLiteral("Close")),
                 QDBus::NoBlock);
    }

    TColorSamplerWayland& Sampler_;
    QDBusConnection Bus;
    bool Picking = false;
    QPointer<TPortalRequest> Pick_;
    bool PickAfterClose = false;
    int Tokens = 0;
    /** The hotkey of the session that is open or being opened; 0 for none. */
    std::uint16_t Declared = 0;
    bool Declaring = false;
    /** Of a hotkey other than none; from the second on, a changed hotkey is asked for. */
    int Declarations = 0;
    QString Session_;
    unsigned Reported = 0;
};

TColorSamplerWayland::TColorSamplerWayland(std::chrono::milliseconds pickTimeout)
    : PickTimeout(pickTimeout) {}

TColorSamplerWayland::~TColorSamplerWayland() = default;

void TColorSamplerWayland::ApplyHotkey() {
    Portal().DeclareShortcut();
}

void TColorSamplerWayland::RequestPick() {
    Portal().Pick();
}

std::optional<TPickProblem> TColorSamplerWayland::PickUnavailable() {
    return Portal().Unavailable();
}

// Made on first use: the bus connection wants the application object, which the factory's
// caller may not have made yet.
TColorSamplerWayland::TPortal& TColorSamplerWayland::Portal() {
    if (!Portal_) Portal_ = std::make_unique<TPortal>(*this);
    return *Portal_;
}

#include "OSWayland.moc"

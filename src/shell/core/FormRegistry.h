#pragma once
// The program's one registry of named windows and hooks. Lower libraries look a window of a
// higher one up by name; the libraries that build them register a factory per name at start.
// An unregistered name gives none: the caller disables its command or shows notAvailableText().
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <any>
#include <functional>
#include <map>
#include <mutex>

class QWidget;

namespace wb::shell {

// What a caller hands to a factory: plain values and object pointers
// (QVariant::fromValue<QObject*>(…) or any pointer type the entry documents).
using FormArgs = QVariantMap;
// Makes the named window (or other object) under parent; nullptr when it cannot.
using FormFactory = std::function<QObject*(QObject* parent, const FormArgs& args)>;

// Set (true) on objects an entry keeps for the program's life; disposeForm() leaves them alone.
inline constexpr auto kKeepFormProperty = "wbKeepForm";

class FormRegistry {
public:
    // Names compare without regard to case. add() replaces an entry of the same name.
    void add(const QString& name, FormFactory factory);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    QStringList names() const;

    // The factory of name; empty when unregistered.
    FormFactory factory(const QString& name) const;
    // Makes the named object; nullptr when unregistered or when the factory gives none.
    QObject* create(const QString& name, QObject* parent = nullptr, const FormArgs& args = {}) const;
    template <class T>
    T* createAs(const QString& name, QObject* parent = nullptr, const FormArgs& args = {}) const
    {
        QObject* o = create(name, parent, args);
        T* t = qobject_cast<T*>(o);
        if (o && !t && !o->property(kKeepFormProperty).toBool())
            delete o;
        return t;
    }

    // Typed hooks: any callable under a name, found only with the signature it was added with.
    template <class Sig>
    void addHook(const QString& name, std::function<Sig> fn)
    {
        std::lock_guard lock(m_mutex);
        m_hooks[key(name)] = std::move(fn);
    }
    template <class Sig>
    std::function<Sig> hook(const QString& name) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_hooks.find(key(name));
        if (it == m_hooks.end())
            return {};
        if (const auto* f = std::any_cast<std::function<Sig>>(&it->second))
            return *f;
        return {};
    }
    void removeHook(const QString& name);
    bool containsHook(const QString& name) const;

private:
    static QString key(const QString& name) { return name.toCaseFolded(); }

    struct Entry {
        QString name;
        FormFactory factory;
    };
    mutable std::mutex m_mutex;
    std::map<QString, Entry> m_forms;
    std::map<QString, std::any> m_hooks;
};

// The program's registry.
FormRegistry& formRegistry();

// Frees a form made by the registry unless its entry keeps it (kKeepFormProperty).
void disposeForm(QObject* form);

// Runs the program's entry point of a command (a hook taking the calling window, with or without a
// result); false when the name is empty or the program has none.
bool runCommandHook(const char* name, QWidget* owner);

// The notice a caller shows for an unregistered entry: "<what> ist nicht verfügbar."
QString notAvailableText(const QString& what);

} // namespace wb::shell

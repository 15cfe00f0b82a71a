#include "shell/core/FormRegistry.h"

namespace wb::shell {

void FormRegistry::add(const QString& name, FormFactory factory)
{
    std::lock_guard lock(m_mutex);
    if (!factory) {
        m_forms.erase(key(name));
        return;
    }
    m_forms[key(name)] = Entry{name, std::move(factory)};
}

void FormRegistry::remove(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_forms.erase(key(name));
}

bool FormRegistry::contains(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    return m_forms.count(key(name)) != 0;
}

QStringList FormRegistry::names() const
{
    std::lock_guard lock(m_mutex);
    QStringList out;
    for (const auto& [k, e] : m_forms)
        out << e.name;
    return out;
}

FormFactory FormRegistry::factory(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_forms.find(key(name));
    return it == m_forms.end() ? FormFactory{} : it->second.factory;
}

QObject* FormRegistry::create(const QString& name, QObject* parent, const FormArgs& args) const
{
    // Called outside the lock: a factory may look up other entries.
    FormFactory f = factory(name);
    return f ? f(parent, args) : nullptr;
}

void FormRegistry::removeHook(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_hooks.erase(key(name));
}

bool FormRegistry::containsHook(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    return m_hooks.count(key(name)) != 0;
}

FormRegistry& formRegistry()
{
    static FormRegistry registry;
    return registry;
}

void disposeForm(QObject* form)
{
    if (form && !form->property(kKeepFormProperty).toBool())
        form->deleteLater();
}

bool runCommandHook(const char* name, QWidget* owner)
{
    if (!*name)
        return false;
    auto& reg = formRegistry();
    const QString n = QString::fromLatin1(name);
    if (const auto h = reg.hook<void(QWidget*)>(n)) {
        h(owner);
        return true;
    }
    if (const auto h = reg.hook<bool(QWidget*)>(n)) {
        h(owner);
        return true;
    }
    return false;
}

QString notAvailableText(const QString& what)
{
    return QStringLiteral("%1 ist nicht verfügbar.").arg(what);
}

} // namespace wb::shell

#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

// Window classes by name, so the main window can open a child it does not link against
// by type. Each subsystem library offers a register<Area>Windows(WindowRegistry&) that
// start-up calls; an unregistered name simply opens nothing.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    void registerClass(const QString &className, Factory factory) { factories.insert(className, std::move(factory)); }
    bool contains(const QString &className) const { return factories.contains(className); }
    // A new window of the class, or nullptr when the class is not registered.
    QWidget *create(const QString &className, QWidget *parent) const
    {
        const auto it = factories.constFind(className);
        return it == factories.constEnd() ? nullptr : (*it)(parent);
    }

private:
    QHash<QString, Factory> factories;
};

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace lumivane::testing {

// The names changed on the accessibility bus while one of these lives.
class AccessibleNames {
public:
    // Events reach the handler only while accessibility is active, as it is
    // when a screen reader listens.
    AccessibleNames() : wasActive_(QAccessible::isActive())
    {
        changed_.clear();
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler(&AccessibleNames::Record);
    }
    ~AccessibleNames()
    {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(wasActive_);
    }
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    static QStringList Of(QObject* object)
    {
        QStringList names;
        for (const auto& [changed, name] : changed_)
            if (changed == object)
                names << name;
        return names;
    }

private:
    static void Record(QAccessibleEvent* event)
    {
        if (event->type() == QAccessible::NameChanged && event->object() != nullptr)
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(event->object()))
                changed_.emplace_back(event->object(), accessible->text(QAccessible::Name));
    }
    static inline std::vector<std::pair<QObject*, QString>> changed_;
    bool wasActive_;
};

}  // namespace lumivane::testing

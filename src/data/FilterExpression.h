#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// Client-side filter of a dataset, in the forms the windows write:
// "IS_ACTIVE = 3", "CENTER_ID = 1 and IN_KIND = 2", check_id = "2024...".
// Comparisons (= <> != < > <= >= like) joined by and / or / not and parentheses; values are
// numbers, 'text' or "text" (a doubled quote stands for one), or null. Field names ignore case.
class FilterExpression {
public:
    using FieldLookup = std::function<QVariant(const QString &field)>;

    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression &&) noexcept;
    FilterExpression &operator=(FilterExpression &&) noexcept;

    // Throws std::invalid_argument with a readable reason when the text is not an expression.
    static FilterExpression parse(const QString &text);

    bool isEmpty() const;
    bool matches(const FieldLookup &lookup) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

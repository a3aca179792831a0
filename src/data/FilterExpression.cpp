/*
 * Parses a filter text into a tree of Node values and evaluates that tree against one row at a
 * time. tokenize turns the text into tokens ending with an End token. Parser then builds the tree
 * by recursive descent, with or binding loosest, then and, then not and parentheses. evaluate
 * walks the tree and fetches each field's value through the caller's lookup. Blank text parses to
 * an empty expression, which matches every row.
 */
#include "FilterExpression.h"

#include <QRegularExpression>
#include <stdexcept>
#include <vector>

// A Compare node uses field, op and value; And and Or use left and right; Not uses only left.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::unique_ptr<Node> left, right;
    QString field, op;
    QVariant value; // null QVariant for "null"
};

namespace {

struct Token {
    enum Type { Ident, Number, String, Op, LParen, RParen, End } type = End;
    QString text;
};

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(' || c == u')') {
            out.push_back({c == u'(' ? Token::LParen : Token::RParen, QString(c)});
            ++i;
        } else if (c == u'\'' || c == u'"') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    throw std::invalid_argument("unterminated text value");
                if (s.at(i) == c) {
                    if (i + 1 < n && s.at(i + 1) == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s.at(i++);
            }
            out.push_back({Token::String, text});
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            QString op(c);
            ++i;
            // An operator character takes one following '=', and '<' may instead take '>', giving
            // <>.
            if (i < n && (s.at(i) == u'=' || (c == u'<' && s.at(i) == u'>')))
                op += s.at(i++);
            if (op == u"!")
                throw std::invalid_argument("unknown operator !");
            out.push_back({Token::Op, op});
        } else if (c.isDigit() || c == u'-' || c == u'.') {
            int start = i++;
            while (i < n && (s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            out.push_back({Token::Number, s.mid(start, i - start)});
        } else if (c.isLetter() || c == u'_') {
            int start = i++;
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == u'_'))
                ++i;
            out.push_back({Token::Ident, s.mid(start, i - start)});
        } else {
            throw std::invalid_argument("unexpected character in filter");
        }
    }
    // The End token gives peek a token to look at after the last real one.
    out.push_back({Token::End, {}});
    return out;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_t(std::move(tokens)) {}

    std::unique_ptr<FilterExpression::Node> parseAll()
    {
        auto node = parseOr();
        // Anything left before End, such as an unmatched ), is refused.
        if (peek().type != Token::End)
            throw std::invalid_argument("unexpected text after filter");
        return node;
    }

private:
    using NodePtr = std::unique_ptr<FilterExpression::Node>;
    const Token &peek() const { return m_t[m_pos]; }
    Token take() { return m_t[m_pos++]; }
    bool takeKeyword(const char *word)
    {
        // Keywords are identifiers matched without regard to case, so AND and and both join terms.
        if (peek().type == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }

    NodePtr join(FilterExpression::Node::Kind kind, NodePtr l, NodePtr r)
    {
        auto node = std::make_unique<FilterExpression::Node>();
        node->kind = kind;
        node->left = std::move(l);
        node->right = std::move(r);
        return node;
    }

    NodePtr parseOr()
    {
        NodePtr node = parseAnd();
        // The loop builds a left-leaning tree: a or b or c becomes (a or b) or c.
        while (takeKeyword("or"))
            node = join(FilterExpression::Node::Or, std::move(node), parseAnd());
        return node;
    }

    NodePtr parseAnd()
    {
        NodePtr node = parseUnary();
        while (takeKeyword("and"))
            node = join(FilterExpression::Node::And, std::move(node), parseUnary());
        return node;
    }

    NodePtr parseUnary()
    {
        // not applies to the next unary term only, so not a = 1 and b = 2 means (not a = 1) and b
        // = 2.
        if (takeKeyword("not"))
            return join(FilterExpression::Node::Not, parseUnary(), nullptr);
        if (peek().type == Token::LParen) {
            take();
            NodePtr node = parseOr();
            if (take().type != Token::RParen)
                throw std::invalid_argument("missing )");
            return node;
        }
        return parseCompare();
    }

    NodePtr parseCompare()
    {
        Token field = take();
        if (field.type != Token::Ident)
            throw std::invalid_argument("field name expected");
        auto node = std::make_unique<FilterExpression::Node>();
        node->field = field.text;
        if (peek().type == Token::Op)
            node->op = take().text;
        else if (takeKeyword("like"))
            node->op = QStringLiteral("like");
        else
            throw std::invalid_argument("comparison expected");
        Token value = take();
        // Number tokens become doubles, which later selects numeric comparison. The word null
        // leaves value as a null QVariant.
        if (value.type == Token::String)
            node->value = value.text;
        else if (value.type == Token::Number)
            node->value = value.text.toDouble();
        else if (!(value.type == Token::Ident && value.text.compare(u"null", Qt::CaseInsensitive) == 0))
            throw std::invalid_argument("value expected");
        return node;
    }

    std::vector<Token> m_t;
    size_t m_pos = 0;
};

bool likeMatch(const QString &text, const QString &pattern)
{
    QString rx;
    for (QChar c : pattern)
        rx += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

bool compare(const QVariant &actual, const QString &op, const QVariant &expected)
{
    if (op == u"like")
        return !actual.isNull() && likeMatch(actual.toString(), expected.toString());
    // Null rules: = is true only when both sides are null, <> and != only when they are not both
    // null, and every ordering operator gives false.
    if (expected.isNull() || actual.isNull()) {
        const bool bothNull = expected.isNull() && actual.isNull();
        if (op == u"=")
            return bothNull;
        if (op == u"<>" || op == u"!=")
            return !bothNull;
        return false;
    }
    int order;
    bool okA = false, okB = false;
    const double a = actual.toDouble(&okA);
    const double b = expected.toDouble(&okB);
    // Values compare as numbers only when the filter's value was a number. AGE > 9 with a stored
    // "10" is true, while AGE > '9' compares text and is false, since "10" sorts before "9".
    if (okA && okB && expected.typeId() == QMetaType::Double)
        order = a < b ? -1 : (a > b ? 1 : 0);
    else
        order = QString::compare(actual.toString(), expected.toString());
    if (op == u"=")
        return order == 0;
    if (op == u"<>" || op == u"!=")
        return order != 0;
    if (op == u"<")
        return order < 0;
    if (op == u">")
        return order > 0;
    if (op == u"<=")
        return order <= 0;
    // Reached by >=.
    return order >= 0;
}

bool evaluate(const FilterExpression::Node &node, const FilterExpression::FieldLookup &lookup)
{
    switch (node.kind) {
    case FilterExpression::Node::And:
        // && and || stop early, so the right side's lookups are skipped once the left side
        // decides.
        return evaluate(*node.left, lookup) && evaluate(*node.right, lookup);
    case FilterExpression::Node::Or:
        return evaluate(*node.left, lookup) || evaluate(*node.right, lookup);
    case FilterExpression::Node::Not:
        return !evaluate(*node.left, lookup);
    case FilterExpression::Node::Compare:
        break;
    }
    return compare(lookup(node.field), node.op, node.value);
}

} // namespace

// The special members are defaulted here, where Node is complete, because unique_ptr needs the
// full type to destroy it.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&) noexcept = default;

FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression expr;
    // Tokenizing and parsing both finish before m_root is set, so a malformed text throws without
    // leaving a partial expression.
    if (!text.trimmed().isEmpty())
        expr.m_root = Parser(tokenize(text)).parseAll();
    return expr;
}

bool FilterExpression::isEmpty() const { return !m_root; }

bool FilterExpression::matches(const FieldLookup &lookup) const { return !m_root || evaluate(*m_root, lookup); }

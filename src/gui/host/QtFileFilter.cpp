#include "QtFileFilter.h"

namespace vq {

namespace {

// "Text Files (*.txt)" shows its patterns itself; Qt takes them from the parentheses.
QString Description(const QString& text) {
    const int open = text.lastIndexOf('(');
    if (open < 0 || !text.endsWith(')')) return text.trimmed();
    return text.left(open).trimmed();
}

QString Patterns(const QString& classic) {
    QStringList patterns;
    for (const QString& pattern : classic.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        patterns << (trimmed == "*.*" ? QStringLiteral("*") : trimmed);
    }
    return patterns.join(' ');
}

}  // namespace

QStringList QtFileFilter::NameFilters(const std::string& classic) {
    QStringList filters;
    const QStringList parts = QString::fromStdString(classic).split('|');
    // Pairs of description and pattern; an empty description ends the list ("||").
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        filters << Description(parts[i]) + " (" + Patterns(parts[i + 1]) + ")";
    }
    return filters;
}

}  // namespace vq

/*
 * Builds menu entries, looks up command strings and holds the shared key tables. An entry's kind
 * follows from its id and children, so the three builders differ only in what they fill in. Prompt
 * and Tooltip split one string, fetched through String, at its first line break.
 */
#include "Resources.h"

#include "CommandIds.h"

// With no children the result counts as a separator, since its id is 0.
MenuItem Popup(const QString& text, std::vector<MenuItem> children)
{
    return MenuItem{text, 0, std::move(children)};
}

MenuItem Command(const QString& text, int id)
{
    return MenuItem{text, id, {}};
}

MenuItem Separator()
{
    return MenuItem{};
}

QString NumberedMenuText(int number, const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Both arguments go in at once, so a "%1" inside the text stays as it is. Number 3 with "A&B"
    // gives "&3 A&&B".
    return (number <= 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(QString::number(number), shown);
}

QString ResourceSet::String(int id) const
{
    // find, unlike operator[], adds no entry for an unknown id.
    const auto found = strings.find(id);
    return found == strings.end() ? QString() : found->second;
}

QString ResourceSet::Prompt(int id) const
{
    return String(id).section(QLatin1Char('\n'), 0, 0);
}

QString ResourceSet::Tooltip(int id) const
{
    const QString text = String(id);
    // Later line breaks stay: "a\nb\nc" gives "b\nc".
    return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1) : QString();
}

const std::vector<Accelerator>& StandardAccelerators()
{
    using namespace CommandIds;
    static const std::vector<Accelerator> accelerators = {
        {Qt::CTRL | Qt::Key_N, FileNew},         {Qt::CTRL | Qt::Key_O, FileOpen},
        {Qt::CTRL | Qt::Key_S, FileSave},        {Qt::CTRL | Qt::Key_P, FilePrint},
        {Qt::CTRL | Qt::Key_Z, EditUndo},        {Qt::ALT | Qt::Key_Backspace, EditUndo},
        {Qt::CTRL | Qt::Key_X, EditCut},         {Qt::SHIFT | Qt::Key_Delete, EditCut},
        {Qt::CTRL | Qt::Key_C, EditCopy},        {Qt::CTRL | Qt::Key_Insert, EditCopy},
        {Qt::CTRL | Qt::Key_V, EditPaste},       {Qt::SHIFT | Qt::Key_Insert, EditPaste},
        {QKeyCombination(Qt::Key_F6), NextPane}, {Qt::SHIFT | Qt::Key_F6, PrevPane},
    };
    return accelerators;
}

const std::vector<Accelerator>& MdiAccelerators()
{
    // Built on the first call from a copy, so the standard table keeps its own keys.
    static const std::vector<Accelerator> accelerators = [] {
        std::vector<Accelerator> keys = StandardAccelerators();
        keys.push_back({Qt::CTRL | Qt::Key_F4, CommandIds::ChildClose});
        return keys;
    }();
    return accelerators;
}

#include "Resources.h"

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

QString ResourceSet::String(int id) const
{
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
    return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1) : QString();
}

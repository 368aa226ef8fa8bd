#pragma once

#include <functional>
#include <vector>

#include "CmdUI.h"

class CCmdTarget;

// One line of a message map: a command id or an inclusive range of ids, with the handler that
// runs the command and/or the handler that updates its menu item and buttons.
struct MessageMapEntry {
    int first;
    int last;
    std::function<void(CCmdTarget&, int id)> command;
    std::function<void(CCmdTarget&, CCmdUI&)> update;
};

// A class's message map; a map also searches the map of its base class.
struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;
};

// What a routed request asks for: run the command, update its state, or only whether some
// target has a handler for it.
enum class CmdRequest { Run, Update, Probe };

// Anything that can receive commands. OnCmdMsg routes a request to the target's own map and
// then to the targets behind it (view, document, frame, application).
class CCmdTarget {
public:
    virtual ~CCmdTarget();

    virtual bool OnCmdMsg(int id, CmdRequest request, CCmdUI* ui);

protected:
    virtual const MessageMap* GetMessageMap() const;
    bool DispatchToOwnMap(int id, CmdRequest request, CCmdUI* ui);
};

template <class T>
MessageMapEntry OnCommand(int id, void (T::*handler)())
{
    return {id, id, [handler](CCmdTarget& t, int) { (static_cast<T&>(t).*handler)(); }, {}};
}

template <class T>
MessageMapEntry OnCommandRange(int first, int last, void (T::*handler)(int))
{
    return {first, last, [handler](CCmdTarget& t, int id) { (static_cast<T&>(t).*handler)(id); }, {}};
}

template <class T>
MessageMapEntry OnUpdate(int id, void (T::*handler)(CCmdUI&))
{
    return {id, id, {}, [handler](CCmdTarget& t, CCmdUI& ui) { (static_cast<T&>(t).*handler)(ui); }};
}

template <class T>
MessageMapEntry OnUpdateRange(int first, int last, void (T::*handler)(CCmdUI&))
{
    return {first, last, {}, [handler](CCmdTarget& t, CCmdUI& ui) { (static_cast<T&>(t).*handler)(ui); }};
}

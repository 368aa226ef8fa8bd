/*
 * Answers a command request by searching a chain of message maps, from the target's own map
 * through its bases to the empty root map.
 */
#include "CmdTarget.h"

CCmdTarget::~CCmdTarget() = default;

const MessageMap* CCmdTarget::GetMessageMap() const
{
    static const MessageMap map{nullptr, {}};
    return &map;
}

bool CCmdTarget::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    return DispatchToOwnMap(id, request, ui);
}

bool CCmdTarget::DispatchToOwnMap(int id, CmdRequest request, CCmdUI* ui)
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (id < entry.first || id > entry.last)
                continue;
            // An entry with only an update handler does not end a Run search; a later entry or a
            // base map can still supply the command.
            if (request == CmdRequest::Run && entry.command) {
                entry.command(*this, id);
                return true;
            }
            if (request == CmdRequest::Update && entry.update && ui) {
                entry.update(*this, *ui);
                return true;
            }
            if (request == CmdRequest::Probe && entry.command)
                return true;
        }
    }
    return false;
}

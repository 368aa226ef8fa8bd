#pragma once

#include "ColourTriple.h"
#include "Document.h"
#include "WaveformPicture.h"

// The one document of Vorlamp: the colour whose signal is shown and the display switches,
// with the Colours and View commands. It has no stored form; Open only takes a name.
class CVorlampDoc : public CDocument {
public:
    CVorlampDoc();

    // Open reads nothing, but the name must be a regular file that could be read; the reason
    // when it is not is kept (OpenFailure).
    bool OnOpenDocument(const QString& path) override;

    WaveformSettings Settings() const { return {m_colour, m_bShowDetails, m_bClipVoltage, m_bShowVectorscope}; }

    void OnSetColours();
    void OnShowDetails();
    void OnClipVoltage();
    void OnVectorscope();
    void OnColour(int id);

    ColourTriple m_colour{1.0, 1.0, 0.0};
    bool m_bShowDetails = true;
    bool m_bClipVoltage = true;
    bool m_bShowVectorscope = false;

protected:
    const MessageMap* GetMessageMap() const override;

    void OnUpdateShowDetails(CCmdUI& ui);
    void OnUpdateClipVoltage(CCmdUI& ui);
    void OnUpdateVectorscope(CCmdUI& ui);
};

// Splash of the accounting program: the host splash with the product artwork and the
// modules of the product line listed under it.
#pragma once

#include "host/ui/NFrmSplashOrvane_U.h"

class TVornSSplash : public TnFrmSplashOrvane
{
public:
    explicit TVornSSplash(QWidget* parent = nullptr);
    // The fixed module captions split at every ";", blanks kept.
    QStringList GetListaSplashItens() override;
};

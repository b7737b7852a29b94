// Result form of the relation of tax-book and corporate-book journal entries: the entries on
// the tab "Lançamentos", typed into an editable grid without panels.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPRelacionarLctoFiscalSocietario : public TnFrmPowerParamcxGridCloseTab
{
public:
    void ConfigurarGerente() override;
    QString GetCaptionAba(const QString&) override { return QStringLiteral("Lançamentos"); }

protected:
    QString CaptionResultado() override { return GetCaptionAba(QString()); }
};

// What a result frame asked the host to open, recorded in place of the screen's opener.
#pragma once

#include "host/framework/NAbridorClasses_U.h"

#include <QStringList>

class AbridorGravador : public Nutilform::ITnAbridorClasses
{
public:
    QStringList abertos;   // "class pAlias=value ..."
    void ShowForm(const QString&, int) override {}
    bool ShowFormModal(const QString&) override { return false; }
    bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList&) override
    {
        abertos << (QStringList{classe} + pares).join(u' ');
        return true;
    }
    QVariant ShowConsulta(const QString&, const QString&) override { return {}; }
};

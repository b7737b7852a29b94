// Opening classes by name on screen (ShowForm, ShowFormModal, ShowPowerParam,
// ShowConsulta): the desktop program installs it with Nutilform::SetAbridorClasses.
#pragma once

#include "host/framework/NAbridorClasses_U.h"

class TnFrmMenu;

class TnAbridorClassesQt : public Nutilform::ITnAbridorClasses
{
public:
    // Windows open over the main window `menu` (may be null: top-level windows).
    explicit TnAbridorClassesQt(TnFrmMenu* menu = nullptr) : m_menu(menu) {}
    void SetMenu(TnFrmMenu* menu) { m_menu = menu; }

    void ShowForm(const QString& classe, int tag) override;
    bool ShowFormModal(const QString& classe) override;
    bool ShowFormModal(TnDM* dm) override;
    bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList& opcoes) override;
    QVariant ShowConsulta(const QString& classe, const QString& campoChave) override;
    QVariant ShowConsultaFiltro(const QString& classe, const QString& campoChave, const QString& filtro) override;

private:
    TnFrmMenu* m_menu;
};

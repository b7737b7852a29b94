// Classes opened by name on screen.
#include "host/ui/NAbridorClassesQt_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/Nutilselecao_U.h"
#include "host/ui/Nutilui_U.h"

#include <memory>

void TnAbridorClassesQt::ShowForm(const QString& classe, int)
{
    if (m_menu) {
        m_menu->AbrirClasse(classe);
        return;
    }
    Nutilui::ShowFormModal(classe, Nutilui::JanelaAtiva());
}

bool TnAbridorClassesQt::ShowFormModal(const QString& classe)
{
    return Nutilui::ShowFormModal(classe, m_menu ? static_cast<QWidget*>(m_menu) : Nutilui::JanelaAtiva());
}

bool TnAbridorClassesQt::ShowFormModal(TnDM* dm)
{
    return Nutilui::ShowFormModal(dm, m_menu ? static_cast<QWidget*>(m_menu) : Nutilui::JanelaAtiva());
}

bool TnAbridorClassesQt::ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList&)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(classe));
    if (!proc)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(classe));
    if (!Nutilselecao::VerificarSelecao(proc->PegarVerificaSelecao(), Nutilui::JanelaAtiva()))
        return false;
    for (const QString& par : pares) {
        const int p = par.indexOf(QLatin1Char('='));
        if (p > 0)
            proc->npqPowerParam.Param(par.left(p).trimmed()).SetValue(par.mid(p + 1));
    }
    TnFrmPowerParam form(proc.get(), m_menu ? static_cast<QWidget*>(m_menu) : Nutilui::JanelaAtiva());
    TnDialogosQt::AoExibir(&form);
    form.exec();
    return form.Confirmado();
}

QVariant TnAbridorClassesQt::ShowConsulta(const QString& classe, const QString& campoChave)
{
    return ShowConsultaFiltro(classe, campoChave, QString());
}

QVariant TnAbridorClassesQt::ShowConsultaFiltro(const QString& classe, const QString& campoChave, const QString& filtro)
{
    QVariantMap linha;
    if (!TnFrmConGridQt::Escolher(classe, linha, m_menu ? static_cast<QWidget*>(m_menu) : Nutilui::JanelaAtiva(), filtro))
        return QVariant();
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(campoChave, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

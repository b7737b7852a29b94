// The entry screen as the GUI tests on the demo program open it: from the menu, on the whole
// current year typed in the movement period it asks for; the register window shown.
#pragma once

#include "CliquesMenuTeste.h"
#include "UsuarioTeste.h"

#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QDate>
#include <QTimer>

namespace VornTesteDemo {

using VornTesteUsuario::Digitar;
using VornTesteUsuario::Esperar;

// The register window on screen (nullptr when none).
inline TnFrmCadastro* JanelaCadastro() { return VornTesteUsuario::Janela<TnFrmCadastro>(); }

// Clicks the window's tool button captioned `texto`.
inline void ClicarBotao(QWidget* janela, const QString& texto)
{
    QWidget* b = VornTesteUsuario::BotaoDaBarra(janela, texto);
    ASSERT_NE(b, nullptr) << "sem botão " << texto.toStdString();
    VornTesteUsuario::Clicar(b);
}

// The movement period the entry screen asks for when it opens: the current year typed, then
// "Executar"; any other window shown is closed.
inline void ResponderPeriodoDoAno()
{
    const int ano = QDate::currentDate().year();
    TnDialogosQt::SetAoExibir([ano](QDialog* d) {
        QTimer::singleShot(0, d, [d, ano] {
            if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d)) {
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MAIORIGUAL")), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
                Digitar(frm->Controle(QStringLiteral("pDATALCTOCTB_MENORIGUAL")), QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
                ClicarBotao(frm, QStringLiteral("Executar"));
            }
            if (d->isVisible())
                d->reject();
        });
    });
}

// The entry screen opened from the menu on the current year, at 1400 x 900 and active
// (nullptr when it did not show).
inline TnFrmCadastro* AbrirLancamentos(QMenuBar* barra)
{
    ResponderPeriodoDoAno();
    if (!VornTesteUi::ClicarMenu(barra, {QStringLiteral("Movimentos"), QStringLiteral("Lançamentos Contábeis")}))
        return nullptr;
    Esperar();
    TnFrmCadastro* tela = JanelaCadastro();
    if (!tela)
        return nullptr;
    tela->resize(1400, 900);
    tela->activateWindow();
    if (!QTest::qWaitForWindowActive(tela))
        return nullptr;
    Esperar();
    return tela;
}

} // namespace VornTesteDemo

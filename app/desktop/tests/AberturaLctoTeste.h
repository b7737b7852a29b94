// The entry a query opens in the journal-entry screen, as the GUI tests on the demo program see
// it: the program's window opener installed, the logged company 1, the entry screen noted and
// closed as soon as it shows; and the new entry a query starts from a listed row, cancelled as a
// user cancels it.
#pragma once

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/tests/PassosUsuarioTeste.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace VornTesteDemo {

// The key of the one entry the journal-entry screen showed while `abrir` ran (-1 when it showed
// none); `janelas` gets the title of each window shown. The register is freed afterwards.
inline qint64 LctoAberto(const std::function<void()>& abrir, QStringList* janelas = nullptr)
{
    qint64 aberta = -1;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        if (janelas)
            *janelas << d->windowTitle();
        if (auto* dm = dynamic_cast<TnDMClientDataSet*>(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"),
                                                                             QStringLiteral("Individual"))))
            if (dm->nClientDataSet->Active() && dm->nClientDataSet->RecordCount() == 1)
                aberta = dm->nClientDataSet->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    // the program's window opener, as the desktop installs it
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>());
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
    abrir();
    TnDialogosQt::SetAoExibir({});
    Nutilform::SetAbridorClasses(abridor);
    return aberta;
}

// What the register screen showed when it opened on a new entry: its state text and whether
// "Gravar" was enabled.
struct NovoLctoVisto
{
    QString estado;
    bool podeGravar = false;
};

// Shows each register screen that opens while `abrir` runs, notes it in `visto`, then clicks
// "Cancelar" and presses Escape as a user closes it; any other window is closed at once.
// `janelas` gets the title of each window shown.
inline NovoLctoVisto NovoLctoCancelado(const std::function<void()>& abrir, QStringList* janelas = nullptr)
{
    NovoLctoVisto visto;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        if (janelas)
            *janelas << d->windowTitle();
        if (auto* tela = dynamic_cast<TnFrmCadastro*>(d)) {
            QTimer::singleShot(0, d, [&, tela] {
                visto.estado = tela->TextoEstado();
                QWidget* gravar = VornTesteUsuario::BotaoDaBarra(tela, QStringLiteral("Gravar"));
                visto.podeGravar = gravar && gravar->isEnabled();
                VornTesteUsuario::Clicar(VornTesteUsuario::BotaoDaBarra(tela, QStringLiteral("Cancelar")));
                QTest::keyClick(tela, Qt::Key_Escape);
            });
            return;
        }
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    abrir();
    TnDialogosQt::SetAoExibir({});
    return visto;
}

} // namespace VornTesteDemo

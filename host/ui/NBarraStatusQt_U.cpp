// Status bar of a form model's panels.
#include "host/ui/NBarraStatusQt_U.h"

#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace Nutilui {

void AtualizarBarraStatus(const Nutilform::TnForm* form, QStatusBar* barra)
{
    const int n = Nutilform::QtdPaineisStatus(form);
    for (int i = 0; barra && i < n; ++i)
        if (auto* l = barra->findChild<QLabel*>(QStringLiteral("nStatusPanel%1").arg(i)))
            l->setText(Nutilform::TextoPainelStatus(form, i));
}

QStatusBar* CriarBarraStatus(Nutilform::TnForm* form, QWidget* pai, bool observar)
{
    const int n = Nutilform::QtdPaineisStatus(form);
    if (n == 0)
        return nullptr;
    auto* barra = new QStatusBar(pai);
    barra->setObjectName(QStringLiteral("nStatusBar"));
    barra->setSizeGripEnabled(false);
    for (int i = 0; i < n; ++i) {
        auto* l = new QLabel(Nutilform::TextoPainelStatus(form, i), barra);
        l->setObjectName(QStringLiteral("nStatusPanel%1").arg(i));
        const int largura = Nutilform::LarguraPainelStatus(form, i);
        if (largura > 0)
            l->setFixedWidth(largura);
        barra->addWidget(l, largura > 0 ? 0 : 1);
    }
    if (!observar)
        return barra;
    const int id = form->Observar([barra = QPointer<QStatusBar>(barra)](Nutilform::TnForm& f, Nutilform::TnControleForm* c) {
        if (barra && c && c->Name() == QLatin1String("nStatusBar"))
            AtualizarBarraStatus(&f, barra);
    });
    QObject::connect(barra, &QObject::destroyed, [form, id] { form->DeixarDeObservar(id); });
    return barra;
}

} // namespace Nutilui

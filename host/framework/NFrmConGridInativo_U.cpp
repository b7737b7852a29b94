// Consultation with inactive rows shown or hidden.
#include "host/framework/NFrmConGridInativo_U.h"

#include "host/data/NClientDataSet_U.h"

// Adds a second filter to the consultation, one that drops inactive rows unless the user asks to
// see them. The box created here drives it: its OnChange calls SetExibirInativos, which reapplies
// the filter once a cursor exists. TemFiltro must report this filter too, since AtualizarFiltro
// could otherwise leave filtering off and the row test would not run.
TnFrmConGridInativo::TnFrmConGridInativo()
{
    TnCaixaConfig* c = CriarCaixaConfig(QString::fromLatin1(kCaixa), QStringLiteral("Exibir Inativos"),
                                        {QStringLiteral("Não"), QStringLiteral("Sim")}, 0,
                                        QStringLiteral("Selecione se os registros inativos devem ser exibidos na "
                                                       "pesquisa. Ctrl+I alternar o valor."),
                                        QStringLiteral("Ctrl+I"));
    c->OnChange = [this](TnCaixaConfig& caixa) { SetExibirInativos(caixa.indice == 1); };
}

void TnFrmConGridInativo::SetFiltroInativo(const QString& campo, const QString& valor, int tipo)
{
    m_campo = campo;
    m_valor = valor;
    m_tipo = tipo;
    if (Cursor())
        AtualizarFiltro(TemFiltro());
}

void TnFrmConGridInativo::SetExibirInativos(bool v)
{
    if (TnCaixaConfig* c = CaixaConfig(QString::fromLatin1(kCaixa)))
        c->indice = v ? 1 : 0;
    if (m_exibir == v)
        return;
    m_exibir = v;
    if (Cursor())
        AtualizarFiltro(TemFiltro());
}

bool TnFrmConGridInativo::Inativo(TnClientDataSet* ds) const
{
    if (m_tipo != 1 && m_tipo != 2)
        return false;
    TField* f = m_campo.isEmpty() ? nullptr : ds->FindField(m_campo);
    if (!f)
        return false;
    // A null field never equals the value, so it counts as inactive under kind 1 and active under
    // kind 2. With value "A" and kind 1, "A " is active and "I" is inactive.
    const bool igual = !f->IsNull() && f->AsString().trimmed() == m_valor.trimmed();
    return m_tipo == 2 ? igual : !igual;
}

bool TnFrmConGridInativo::TemFiltro() const
{
    return TnFrmConGrid::TemFiltro() || (!m_exibir && (m_tipo == 1 || m_tipo == 2) && !m_campo.isEmpty());
}

void TnFrmConGridInativo::DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar)
{
    // The base sets aceitar to true on entry, so it must run before this test.
    TnFrmConGrid::DoClientDataSetFilterRecord(ds, aceitar);
    if (aceitar && !m_exibir && Inativo(ds))
        aceitar = false;
}

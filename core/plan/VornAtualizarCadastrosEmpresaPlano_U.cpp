// Optional steps of the update of a company from its standard plan.
#include "core/plan/VornAtualizarCadastrosEmpresaPlano_U.h"

#include "core/plan/WoconstsAtualizarEmpresaPlano_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/NutilQtdRegistro_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <vector>

using namespace VornAtualizarEmpresaPlano;

using TTexto = QString (*)();

// Copies a standard plan's optional tables to one company. Executar stores the company in m_emp
// and picks one step by option; rules, indices and revenues share one routine steered by a
// TFamilia row of table names, columns, captions and error texts. The account step held in
// m_contas must have run for the same company first, as several steps ask it whether an account is
// in the company's plan. Datasets in m_ds stay open between companies and are refreshed with the
// next one's parameters. Each step ends with a success node under the company's.
struct TVornAtualizarCadastrosEmpresaPlano::TFamilia
{
    QString padrao, espec, padraoSeq, especSeq;   // header and line tables
    QString codigo;                               // header key besides the plan or company
    QStringList colunas;                          // header columns copied
    QStringList colunasSeq;                       // line columns copied (besides code and SEQ)
    QString limpando, cabecalhos, linhas;         // progress captions
    QString concluido;                            // finished node
    TTexto erro, erroSeq;
};

namespace {

using TFamilia = TVornAtualizarCadastrosEmpresaPlano::TFamilia;

// Rows stand in option order, so option 1 is the audit rules at index 0 and option 3 the revenues
// at index 2. The index isn't checked: the function is valid for 1 to 3 alone, the values Executar
// sends here.
const TFamilia& Familia(int opcao)
{
    static const TFamilia familias[] = {
        {QStringLiteral("PLPADREGRAAUDCTB"), QStringLiteral("PLESPREGRAAUDCTB"), QStringLiteral("PLPADREGRAAUDCTBSEQ"),
         QStringLiteral("PLESPREGRAAUDCTBSEQ"), QStringLiteral("CODIGOREGRAAUDCTB"),
         {QStringLiteral("DESCRREGRAAUDCTB"), QStringLiteral("CODIGOGRUAUDITORIA")},
         {QStringLiteral("TIPOREGRAAUDCTB"), QStringLiteral("CONTACTB"), QStringLiteral("TIPOSALDO"), QStringLiteral("OPERACAO")},
         QStringLiteral("Limpando Regras de Auditoria do Plano Específico..."), QStringLiteral("Regras de Auditoria Plano Padrão..."),
         QStringLiteral("Seqüência das Regras de Auditoria Plano Padrão..."), QStringLiteral("Regras de Auditoria"),
         Woconsts::VornSErroAtualizarRegraAudPEspec, Woconsts::VornSErroAtualizarRegraAudSeqPEspec},
        {QStringLiteral("PLPADINDICE"), QStringLiteral("PLESPINDICE"), QStringLiteral("PLPADINDICESEQ"), QStringLiteral("PLESPINDICESEQ"),
         QStringLiteral("CODIGOINDICE"),
         {QStringLiteral("DESCRINDICE"), QStringLiteral("TIPORESULTADO"), QStringLiteral("NUMERODECIMAL"), QStringLiteral("OBSERVACAO")},
         {QStringLiteral("TIPOINDICE"), QStringLiteral("CONTACTB"), QStringLiteral("TIPOSALDO"), QStringLiteral("OPERACAO")},
         QStringLiteral("Limpando Índices de Demonstrações Contábeis do Plano Específico..."),
         QStringLiteral("Índices das Demonstrações Contábeis do Plano Padrão..."),
         QStringLiteral("Seqüência dos Índices das Demonstrações Contábeis do Plano Padrão..."),
         QStringLiteral("Índices - Demonstrações Contábeis"), Woconsts::VornSErroAtualizarIndicePEspec,
         Woconsts::VornSErroAtualizarIndiceSeqPEspec},
        {QStringLiteral("PLPADRECEITA"), QStringLiteral("PLESPRECEITA"), QStringLiteral("PLPADRECEITASEQ"),
         QStringLiteral("PLESPRECEITASEQ"), QStringLiteral("CODIGORECEITA"),
         {QStringLiteral("DESCRRECEITA"), QStringLiteral("CODIGOGRURECEITA")},
         {QStringLiteral("CONTACTB"), QStringLiteral("TIPOSALDO"), QStringLiteral("OPERACAO")},
         QStringLiteral("Limpando Receitas de Demonstrações Contábeis do Plano Específico..."),
         QStringLiteral("Receitas das Demonstrações Contábeis do Plano Padrão..."),
         QStringLiteral("Seqüência das Receitas das Demonstrações Contábeis do Plano Padrão..."),
         QStringLiteral("Receitas - Demonstrações Contábeis"), Woconsts::VornSErroAtualizarReceitaPEspec,
         Woconsts::VornSErroAtualizarReceitaSeqPEspec},
    };
    return familias[opcao - 1];
}

QVariant V(TnClientDataSet& ds, const QString& campo)
{
    return ds.FieldByName(campo)->Value();
}

void Definir(TnClientDataSet& ds, const QString& campo, const QVariant& valor)
{
    ds.FieldByName(campo)->SetValue(valor);
}

// Origin of a company rule, index or revenue: 0 deactivated (also null), 1 standard, other the company's own.
enum TOrigem { Desativada = 0, Padrao = 1 };

} // namespace

TVornAtualizarCadastrosEmpresaPlano::TVornAtualizarCadastrosEmpresaPlano(TnDMPowerParam& processo,
                                                                         TVornAtualizarContasEmpresaPlano& contas)
    : m_processo(processo), m_contas(contas)
{
}

TVornAtualizarCadastrosEmpresaPlano::~TVornAtualizarCadastrosEmpresaPlano() = default;

void TVornAtualizarCadastrosEmpresaPlano::Caption(const QString& texto)
{
    if (TnFraProgresso* p = m_processo.Progresso())
        p->SetTextoParcial(texto);
}

// The address of empresa is kept, not a copy, so the caller's object must stay alive while the
// step runs. An option without a case, such as 4, does nothing and raises nothing.
void TVornAtualizarCadastrosEmpresaPlano::Executar(int opcao, const TEmpresaPlano& empresa)
{
    m_emp = &empresa;
    switch (opcao) {
    case 0: AtualizarGruposHistorico(); break;
    case 1:
    case 2:
    case 3: AtualizarFamilia(Familia(opcao)); break;
    case 5: AtualizarLctoProgramado(); break;
    case 6: AtualizarCfgVariacaoCambial(); break;
    default: break;
    }
}

// Adds the history groups the company lacks and leaves the existing ones alone; nothing is edited
// or deleted. When the standard has none, the company's rows aren't even opened, but the step
// still counts as done.
void TVornAtualizarCadastrosEmpresaPlano::AtualizarGruposHistorico()
{
    const QVariantMap p{{QStringLiteral("p"), m_emp->Padrao}};
    const QVariantMap e{{QStringLiteral("e"), m_emp->Codigo}};
    // The map entry is created empty on first use, which makes AbrirOuAtualizar run the query; for
    // later companies it finds the dataset and refreshes it with the new parameter.
    TnClientDataSet& pad = *AbrirOuAtualizar(
        m_ds[QStringLiteral("PLPADGRHISTCTB")],
        QStringLiteral("select * from PLPADGRHISTCTB where CODIGOPADRAO = :p order by CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB"), p);
    if (!pad.IsEmpty()) {
        TnClientDataSet& esp = *AbrirOuAtualizar(
            m_ds[QStringLiteral("PLESPGRHISTCTB")],
            QStringLiteral("select * from PLESPGRHISTCTB where CODIGOEMPRESA = :e order by CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB"),
            e, QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOGRUPOHISTCTB"));
        Caption(QStringLiteral("Grupos de Históricos para Contas Padrões..."));
        for (pad.First(); !pad.Eof(); pad.Next()) {
            const QVariant conta = V(pad, QStringLiteral("CONTACTB")), grupo = V(pad, QStringLiteral("CODIGOGRUPOHISTCTB"));
            // A group is skipped when its account is not in the company's plan or when the company
            // already has the pair. With the standard holding (10, 1), (10, 2) and (11, 1),
            // account 11 missing and (10, 1) already there, just (10, 2) is appended.
            if (!m_contas.ContaNoPlano(conta.toLongLong()) || esp.FindKey({m_emp->Codigo, conta, grupo}))
                continue;
            esp.Append();
            Definir(esp, QStringLiteral("CODIGOEMPRESA"), m_emp->Codigo);
            Definir(esp, QStringLiteral("CONTACTB"), conta);
            Definir(esp, QStringLiteral("CODIGOGRUPOHISTCTB"), grupo);
            esp.Post();
        }
        if (Aplicar(esp) > 0)
            throw Exception(Woconsts::VornSErroAtualizarGruHistPEspec());
    }
    m_processo.MsgTree(ntmSucesso, QStringLiteral("Históricos para contas contábeis"), m_emp->No);
}

// Replaces the standard's share of one family: first the company rows of origin 0 or 1 go with
// their lines, then headers and lines are copied afresh. Say the company has code 1 with origin 1,
// code 2 with origin 0 and code 3 with origin 2, and the standard has codes 1 to 4: 1 and 4 come
// out with origin 1, 2 returns with origin 0, and 3 is left untouched. A deleted code that the
// standard lacks does not come back. An empty standard table leaves the company's rows as they
// are.
void TVornAtualizarCadastrosEmpresaPlano::AtualizarFamilia(const TFamilia& f)
{
    const int e = m_emp->Codigo;
    const QVariantMap p{{QStringLiteral("p"), m_emp->Padrao}};
    const QVariantMap pe{{QStringLiteral("e"), e}};
    TnClientDataSet& pad = *AbrirOuAtualizar(
        m_ds[f.padrao], QStringLiteral("select * from %1 where CODIGOPADRAO = :p order by CODIGOPADRAO, %2").arg(f.padrao, f.codigo), p);
    if (!pad.IsEmpty()) {
        TnClientDataSet& esp = *AbrirOuAtualizar(
            m_ds[f.espec], QStringLiteral("select * from %1 where CODIGOEMPRESA = :e order by CODIGOEMPRESA, %2").arg(f.espec, f.codigo),
            pe, QStringLiteral("CODIGOEMPRESA;") + f.codigo);
        TnClientDataSet& espSeq = *AbrirOuAtualizar(
            m_ds[f.especSeq],
            QStringLiteral("select * from %1 where CODIGOEMPRESA = :e order by CODIGOEMPRESA, %2, SEQ").arg(f.especSeq, f.codigo), pe,
            QStringLiteral("CODIGOEMPRESA;%1;SEQ").arg(f.codigo));
        // both lists start empty for each company
        QSet<QString> proprias, desativadas;
        Caption(f.limpando);
        esp.First();
        while (!esp.Eof()) {
            const QVariant codigo = V(esp, f.codigo);
            const QVariant origem = V(esp, QStringLiteral("ORIGEMDADO"));
            const int o = origem.isNull() ? Desativada : origem.toInt();
            // The company's own row stays with its lines; its code is remembered so that a
            // standard row with the same code touches neither.
            if (o != Desativada && o != Padrao) {
                proprias.insert(codigo.toString());
                esp.Next();
                continue;
            }
            if (o == Desativada)
                desativadas.insert(codigo.toString());
            // The range narrows the lines to this header, SEQ being left open. Delete moves on to
            // the next row by itself, so the loop calls no Next. The range has to be lifted before
            // the searches further down, which look through the whole company.
            espSeq.SetRange({e, codigo}, {e, codigo});
            espSeq.First();
            while (!espSeq.Eof())
                espSeq.Delete();
            espSeq.CancelRange();
            // Line deletions reach the database here, while the header's own deletion is applied
            // after the loop, so a header isn't removed while its lines are still stored.
            if (Aplicar(espSeq) > 0)
                throw Exception(f.erro());
            esp.Delete();
        }
        if (Aplicar(esp) > 0)
            throw Exception(f.erro());
        Caption(f.cabecalhos);
        for (pad.First(); !pad.Eof(); pad.Next()) {
            const QVariant codigo = V(pad, f.codigo);
            if (proprias.contains(codigo.toString()) || esp.FindKey({e, codigo}))
                continue;
            esp.Append();
            Definir(esp, QStringLiteral("CODIGOEMPRESA"), e);
            Definir(esp, f.codigo, codigo);
            for (const QString& c : f.colunas)
                Definir(esp, c, V(pad, c));
            // Codes deactivated before the rebuild keep 0; without the set, deleting and copying
            // them would switch them on again.
            Definir(esp, QStringLiteral("ORIGEMDADO"), desativadas.contains(codigo.toString()) ? Desativada : Padrao);
            esp.Post();
        }
        if (Aplicar(esp) > 0)
            throw Exception(f.erro());
        TnClientDataSet& padSeq = *AbrirOuAtualizar(
            m_ds[f.padraoSeq],
            QStringLiteral("select * from %1 where CODIGOPADRAO = :p order by CODIGOPADRAO, %2, SEQ").arg(f.padraoSeq, f.codigo), p);
        if (!padSeq.IsEmpty()) {
            Caption(f.linhas);
            for (padSeq.First(); !padSeq.Eof(); padSeq.Next()) {
                const QVariant codigo = V(padSeq, f.codigo), seq = V(padSeq, QStringLiteral("SEQ"));
                // Dropping a line doesn't drop its header: a rule whose accounts are all missing
                // from the company's plan is copied without lines. Lines of deactivated codes are
                // copied like the others.
                if (!m_contas.ContaNoPlano(V(padSeq, QStringLiteral("CONTACTB")).toLongLong())
                    || proprias.contains(codigo.toString()) || espSeq.FindKey({e, codigo, seq}))
                    continue;
                espSeq.Append();
                Definir(espSeq, QStringLiteral("CODIGOEMPRESA"), e);
                Definir(espSeq, f.codigo, codigo);
                Definir(espSeq, QStringLiteral("SEQ"), seq);
                for (const QString& c : f.colunasSeq)
                    Definir(espSeq, c, V(padSeq, c));
                espSeq.Post();
            }
            if (Aplicar(espSeq) > 0)
                throw Exception(f.erroSeq());
        }
    }
    m_processo.MsgTree(ntmSucesso, f.concluido, m_emp->No);
}

// A null or zero account counts as not filled in and blocks nothing, so a line with neither side
// passes; one refused account is enough to reject the line. Debit 10 and credit 0 pass when 10 is
// in the plan and active.
bool TVornAtualizarCadastrosEmpresaPlano::LinhaAceita(const QVariant& debito, const QVariant& credito)
{
    for (const QVariant& c : {debito, credito}) {
        if (c.isNull() || c.toLongLong() == 0)
            continue;
        if (m_contas.ContaDesativada(c.toLongLong()) || !m_contas.ContaNoPlano(c.toLongLong()))
            return false;
    }
    return true;
}

// Works with direct statements on two levels, header and line, inserting what is missing and
// updating what exists. Company entries that the standard doesn't have are left in place.
void TVornAtualizarCadastrosEmpresaPlano::AtualizarLctoProgramado()
{
    TnDMConexao& con = ConexaoHost();
    const int e = m_emp->Codigo;
    std::vector<QVariantList> linhas;
    {
        // The rows are read to the end first and the cursor is released with this block, so the
        // statements below don't run in the middle of the reading.
        auto c = con.ExecuteQuery(
            QStringLiteral("select P.CODIGOLCTOPROG, P.DESCRICAO, D.TIPOCODIGOESTAB, D.SEQUENCIA, D.CONTACTBDEB, D.CONTACTBCRED, "
                           "D.CODIGOHISTCTB, D.COMPLHIST, D.VALORLCTOCTB from TABLCTOCTBPROGPADRAO P join "
                           "TABLCTOCTBPROGPADRAODET D on D.CODIGOPADRAO = P.CODIGOPADRAO and D.CODIGOLCTOPROG = P.CODIGOLCTOPROG "
                           "where P.CODIGOPADRAO = :p order by P.CODIGOLCTOPROG, D.SEQUENCIA"),
            {{QStringLiteral("p"), m_emp->Padrao}});
        while (c->Next()) {
            QVariantList l;
            // Positions follow the select list: l[0] code, l[1] description, l[2] TIPOCODIGOESTAB,
            // l[3] SEQUENCIA, l[4] and l[5] the accounts, l[6] to l[8] history, complement and
            // value. A change to the select list means changing these indices and the limit of 9.
            for (int i = 0; i < 9; ++i)
                l << c->Value(i);
            linhas.push_back(l);
        }
    }
    QVariant anterior;
    for (const QVariantList& l : linhas) {
        const QVariant codigo = l[0];
        QVariantMap k{{QStringLiteral("e"), e}, {QStringLiteral("c"), codigo}};
        // Rows arrive ordered by entry code, so a change of code marks a new header: codes 1, 1, 2
        // write two headers for three lines. The header is written before the lines are judged, so
        // it exists even if each line is then refused.
        if (!anterior.isValid() || anterior != codigo) {
            anterior = codigo;
            QVariantMap v = k;
            v.insert(QStringLiteral("d"), l[1]);
            if (Nutildb::PegarQtdRegistro(con, QStringLiteral("TABLCTOCTBPROGESPEC"), QStringLiteral("CODIGOLCTOPROG"),
                                          QStringLiteral("CODIGOEMPRESA = :e and CODIGOLCTOPROG = :c"), k)
                == 0)
                con.ExecuteDirect(QStringLiteral("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) "
                                                 "values (:e, :c, :d)"),
                                  v);
            else
                con.ExecuteDirect(QStringLiteral("update TABLCTOCTBPROGESPEC set DESCRICAO = :d where CODIGOEMPRESA = :e and "
                                                 "CODIGOLCTOPROG = :c"),
                                  v);
        }
        // a line on an account the company lacks or has deactivated is not copied
        if (!LinhaAceita(l[4], l[5]))
            continue;
        k.insert(QStringLiteral("s"), l[3]);
        QVariantMap v = k;
        v.insert(QStringLiteral("t"), l[2]);
        v.insert(QStringLiteral("deb"), l[4]);
        v.insert(QStringLiteral("cred"), l[5]);
        v.insert(QStringLiteral("h"), l[6]);
        v.insert(QStringLiteral("ch"), l[7]);
        v.insert(QStringLiteral("val"), l[8]);
        if (Nutildb::PegarQtdRegistro(con, QStringLiteral("TABLCTOCTBPROGESPECDET"), QStringLiteral("CODIGOLCTOPROG"),
                                      QStringLiteral("CODIGOEMPRESA = :e and CODIGOLCTOPROG = :c and SEQUENCIA = :s"), k)
            == 0)
            con.ExecuteDirect(QStringLiteral("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, "
                                             "TIPOCODIGOESTAB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) "
                                             "values (:e, :c, :s, :t, :deb, :cred, :h, :ch, :val)"),
                              v);
        else
            con.ExecuteDirect(QStringLiteral("update TABLCTOCTBPROGESPECDET set TIPOCODIGOESTAB = :t, CONTACTBDEB = :deb, "
                                             "CONTACTBCRED = :cred, CODIGOHISTCTB = :h, COMPLHIST = :ch, VALORLCTOCTB = :val "
                                             "where CODIGOEMPRESA = :e and CODIGOLCTOPROG = :c and SEQUENCIA = :s"),
                              v);
    }
    m_processo.MsgTree(ntmSucesso, QStringLiteral("Lançamentos Programados"), m_emp->No);
}

// Rebuilds the rows of the standard's accounts in two statements; rows on accounts outside the
// standard plan stay. A standard row is left out if its account, its debit account or its credit
// account is deactivated for the company. A null among the three doesn't block a row, since
// comparing with null yields no match.
void TVornAtualizarCadastrosEmpresaPlano::AtualizarCfgVariacaoCambial()
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap k{{QStringLiteral("e"), m_emp->Codigo}, {QStringLiteral("p"), m_emp->Padrao}};
    // the rows of the standard accounts go first, so the foreign keys to the plan never see a gap
    con.ExecuteDirect(QStringLiteral("delete from CFGVARIACAOCAMBIALESPEC where CODIGOEMPRESA = :e and CONTACTB in "
                                     "(select CONTACTB from PLANOPADRAO where CODIGOPADRAO = :p)"),
                      k);
    // The cast gives the parameter a type, which a bare parameter in a select list lacks.
    con.ExecuteDirect(QStringLiteral("insert into CFGVARIACAOCAMBIALESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBDEB, CODIGOHISTDEB, "
                                     "CONTACTBCRED, CODIGOHISTCRED) select cast(:e as smallint), V.CONTACTB, V.CONTACTBDEB, V.CODIGOHISTDEB, "
                                     "V.CONTACTBCRED, V.CODIGOHISTCRED from CFGVARIACAOCAMBIALPADRAO V where V.CODIGOPADRAO = :p "
                                     "and not exists (select 1 from CONTAEXCLUIDA X where X.CODIGOEMPRESA = :e and "
                                     "X.CODIGOPADRAO = :p and X.CONTACTB in (V.CONTACTB, V.CONTACTBDEB, V.CONTACTBCRED))"),
                      k);
    m_processo.MsgTree(ntmSucesso, QStringLiteral("Configuração Variação Cambial"), m_emp->No);
}

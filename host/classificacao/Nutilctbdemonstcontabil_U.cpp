// Chart configuration snapshot and the statements of a plan.
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"

#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/product/WoconstsPlanos_U.h"

namespace {
// A null column reads as 0, so the readers below cannot tell a null from a recorded 0; both count
// as not recorded.
int Inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
qint64 Inteiro64(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
// Joins nine numbered columns, "MASCGRUPO1, ..., MASCGRUPO9" for example. The readers address
// their results by position, so the count and the ascending order here must stay in step with
// their offsets.
QString ColunasGrupo(const QString& prefixo)
{
    QStringList l;
    for (int g = 1; g <= 9; ++g)
        l << prefixo + QString::number(g);
    return l.join(QStringLiteral(", "));
}
} // namespace

QString TCfgPlanoEspec::Mascara(int grupo) const
{
    // Groups count from 1 and the list from 0. Testing against the list size also covers a
    // configuration whose row was not found, where the list is empty.
    return grupo >= 1 && grupo <= MascGrupos.size() ? MascGrupos.at(grupo - 1) : QString();
}
int TCfgPlanoEspec::Natureza(int grupo) const
{
    return grupo >= 1 && grupo <= NatuGrupos.size() ? NatuGrupos.at(grupo - 1) : 0;
}
int TCfgPlanoEspec::TipoGrupo(int grupo) const
{
    return grupo >= 1 && grupo <= TipoGrupos.size() ? TipoGrupos.at(grupo - 1) : 0;
}

// Reads in dependent stages: the company's standard plan code, that plan's interval, the company's
// own row, then the person group named by that row. A company without a CFGPLANOESPEC row still
// keeps the standard plan data already read, with Existe false.
void PegarDadosCfgPlanoEspec(int codigoEmpresa, TCfgPlanoEspec& cfg)
{
    // The reset comes first because the early return below would otherwise leave masks and
    // intervals of a previously read company in `cfg`.
    cfg = TCfgPlanoEspec();
    cfg.CodigoEmpresa = codigoEmpresa;
    TnDMConexao& con = ConexaoHost();
    // tables of other libraries may be missing where those libraries are not installed
    auto existe = [&con](const char* t) { return Nutildb::ExisteTabela(con, QString::fromLatin1(t)); };
    if (existe("CFGEMPRESACTB")) {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = :e"),
                                  {{QStringLiteral("e"), codigoEmpresa}});
        if (c->Next() && !c->Value(0).isNull()) {
            cfg.UsaPlanoPadrao = true;
            cfg.CodigoPadrao = c->Value(0).toInt();
        }
    }
    if (cfg.UsaPlanoPadrao && existe("CFGPLANOPADRAO")) {
        auto c = con.ExecuteQuery(
            QStringLiteral("select CONTAINICIAL, CONTAFINAL from CFGPLANOPADRAO where CODIGOPADRAO = :p"),
            {{QStringLiteral("p"), cfg.CodigoPadrao}});
        if (c->Next()) {
            cfg.IntervaloMin = Inteiro64(c->Value(0));
            cfg.IntervaloMax = Inteiro64(c->Value(1));
        }
    }
    // Results are read by position: 0-8 masks, 9-17 natures, 18-26 group types, 27 the person
    // group, 28 and 29 the customer and supplier classifications. A column inserted in the middle
    // shifts every offset after it.
    auto c = con.ExecuteQuery(QStringLiteral("select %1, %2, %3, CODIGOGRUPESSOA, CLASSIFCLIENTE, CLASSIFFORNEC "
                                             "from CFGPLANOESPEC where CODIGOEMPRESA = :e")
                                  .arg(ColunasGrupo(QStringLiteral("MASCGRUPO")), ColunasGrupo(QStringLiteral("NATURGRUPO")),
                                       ColunasGrupo(QStringLiteral("TIPOGRUPO"))),
                              {{QStringLiteral("e"), codigoEmpresa}});
    if (!c->Next())
        return;
    cfg.Existe = true;
    for (int i = 0; i < 9; ++i) {
        cfg.MascGrupos << c->Value(i).toString().trimmed();
        cfg.NatuGrupos << Inteiro(c->Value(9 + i));
        cfg.TipoGrupos << Inteiro(c->Value(18 + i));
    }
    cfg.CodigoGrupessoa = Inteiro(c->Value(27));
    cfg.ClassifCli = c->Value(28).toString().trimmed();
    cfg.ClassifFor = c->Value(29).toString().trimmed();
    // Code 0 stands for no person group, so the four customer and supplier limits keep their 0
    // defaults.
    if (cfg.CodigoGrupessoa != 0 && existe("GRUPESSOA")) {
        auto g = con.ExecuteQuery(QStringLiteral("select INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, INTCONTAFORFIM "
                                                 "from GRUPESSOA where CODIGOGRUPESSOA = :g"),
                                  {{QStringLiteral("g"), cfg.CodigoGrupessoa}});
        if (g->Next()) {
            cfg.IntervaloMinCli = Inteiro64(g->Value(0));
            cfg.IntervaloMaxCli = Inteiro64(g->Value(1));
            cfg.IntervaloMinFor = Inteiro64(g->Value(2));
            cfg.IntervaloMaxFor = Inteiro64(g->Value(3));
        }
    }
}

// Fills the same structure from one CFGPLANOPADRAO row. CodigoPadrao is set even when the plan is
// not found, so callers must look at Existe, not at the code, to know whether the plan was read.
void PegarDadosCfgPlanoPadrao(int codigoPadrao, TCfgPlanoEspec& cfg)
{
    cfg = TCfgPlanoEspec();
    cfg.CodigoPadrao = codigoPadrao;
    TnDMConexao& con = ConexaoHost();
    if (!Nutildb::ExisteTabela(con, QStringLiteral("CFGPLANOPADRAO")))
        return;
    // The two interval columns come first here, so the groups start at 2, 11 and 20 instead of the
    // 0, 9 and 18 used for a company.
    auto c = con.ExecuteQuery(QStringLiteral("select CONTAINICIAL, CONTAFINAL, %1, %2, %3 from CFGPLANOPADRAO "
                                             "where CODIGOPADRAO = :p")
                                  .arg(ColunasGrupo(QStringLiteral("MASCGRUPO")), ColunasGrupo(QStringLiteral("NATURGRUPO")),
                                       ColunasGrupo(QStringLiteral("TIPOGRUPO"))),
                              {{QStringLiteral("p"), codigoPadrao}});
    if (!c->Next())
        return;
    cfg.Existe = true;
    cfg.UsaPlanoPadrao = true;
    cfg.IntervaloMin = Inteiro64(c->Value(0));
    cfg.IntervaloMax = Inteiro64(c->Value(1));
    for (int i = 0; i < 9; ++i) {
        cfg.MascGrupos << c->Value(2 + i).toString().trimmed();
        cfg.NatuGrupos << Inteiro(c->Value(11 + i));
        cfg.TipoGrupos << Inteiro(c->Value(20 + i));
    }
}

const std::array<TTipoDemonstracao, QtdDemonstracoes>& TnUtilDemonstContabil::Todas()
{
    // The order must equal that of the enum: Ler stores each code by its position in this list,
    // while CodigoDemonst fetches it by the enum value.
    static const std::array<TTipoDemonstracao, QtdDemonstracoes> todas{
        TTipoDemonstracao::DRE, TTipoDemonstracao::DRA, TTipoDemonstracao::DOAR, TTipoDemonstracao::DVA,
        TTipoDemonstracao::DFCD, TTipoDemonstracao::DFCI, TTipoDemonstracao::DLPA};
    return todas;
}

QString TnUtilDemonstContabil::Sigla(TTipoDemonstracao t)
{
    // Indexed by the enum value, so a new statement needs its entry at the same position. The text
    // also becomes part of column names, which makes it more than a label.
    static const char* siglas[] = {"DRE", "DRA", "DOAR", "DVA", "DFCD", "DFCI", "DLPA"};
    return QString::fromLatin1(siglas[int(t)]);
}

QString TnUtilDemonstContabil::Nome(TTipoDemonstracao t)
{
    static const char* nomes[] = {
        "Demonstração do Resultado do Exercício", "Demonstração do Resultado Abrangente",
        "Demonstração das Origens e Aplicações de Recursos", "Demonstração do Valor Adicionado",
        "Demonstração dos Fluxos de Caixa (Método Direto)", "Demonstração dos Fluxos de Caixa (Método Indireto)",
        "Demonstração de Lucros ou Prejuízos Acumulados"};
    // The names hold accented letters, so they are decoded as UTF-8, whereas the plain ASCII
    // abbreviations can go through fromLatin1.
    return QString::fromUtf8(nomes[int(t)]) + QStringLiteral(" (") + Sigla(t) + QLatin1Char(')');
}

bool TnUtilDemonstContabil::PorNome(const QString& nome, TTipoDemonstracao& t)
{
    // Compares without regard to case, so "NTDDRE" finds DRE. When nothing matches, `t` keeps the
    // value the caller gave it.
    for (TTipoDemonstracao d : Todas())
        if (nome.compare(QStringLiteral("ntd") + Sigla(d), Qt::CaseInsensitive) == 0) {
            t = d;
            return true;
        }
    return false;
}

bool TnUtilDemonstContabil::AceitaTipoGrupo(TTipoDemonstracao t, int tipoGrupo)
{
    // The 0 of an unrecorded type and the -1 returned by TipoGrupo match no case, so an account
    // without a known group type is refused by every statement.
    switch (t) {
    case TTipoDemonstracao::DRE:
    case TTipoDemonstracao::DRA:
    case TTipoDemonstracao::DVA: return tipoGrupo == 3;
    case TTipoDemonstracao::DOAR:
    case TTipoDemonstracao::DFCD:
    case TTipoDemonstracao::DFCI: return tipoGrupo == 1 || tipoGrupo == 2;
    case TTipoDemonstracao::DLPA: return tipoGrupo == 2;
    }
    return false;
}

bool TnUtilDemonstContabil::PorOpcao(int opcao, TTipoDemonstracao& t)
{
    using T = TTipoDemonstracao;
    // DRA has no option number, so an option must not be cast to the enum: option 1 is DRE, whose
    // enum value is 0, while a cast of 1 would give DRA. Options 2 to 6 happen to equal their enum
    // values.
    static const T porOpcao[] = {T::DRE, T::DOAR, T::DVA, T::DFCD, T::DFCI, T::DLPA};
    if (opcao < 1 || opcao > int(std::size(porOpcao)))
        return false;
    t = porOpcao[opcao - 1];
    return true;
}

QString TnUtilDemonstContabil::Demonstrativo(int opcao)
{
    TTipoDemonstracao t{};
    return PorOpcao(opcao, t) ? Sigla(t) : QString();
}

std::function<bool(int)> TnUtilDemonstContabil::PegarComparador(int opcao)
{
    TTipoDemonstracao t{};
    if (!PorOpcao(opcao, t))
        return [](int) { return false; };
    // The statement is captured by value, so the returned function stays valid after this call
    // ends and does not depend on any loaded plan.
    return [t](int tipoGrupo) { return AceitaTipoGrupo(t, tipoGrupo); };
}

// Shared by the company and standard plan loaders. `tabela` and `chave` are placed in the SQL text
// as identifiers, so they must come from code, as in the two callers; only the key value is bound
// as a parameter.
void TnUtilDemonstContabil::Ler(const QString& tabela, const QString& chave, int codigo)
{
    // Clearing before the early returns makes a missing table or row mean that no statement is
    // used, instead of keeping the codes of the plan read before.
    m_codigos.fill(0);
    m_tipos.fill(0);
    if (!Nutildb::ExisteTabela(ConexaoHost(), tabela))
        return;
    QStringList colunas;
    for (TTipoDemonstracao t : Todas())
        colunas << ColunaCodigo(t);
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select %1, %2 from %3 where %4 = :k")
                                            .arg(colunas.join(QStringLiteral(", ")),
                                                 ColunasGrupo(QStringLiteral("TIPOGRUPO")), tabela, chave),
                                        {{QStringLiteral("k"), codigo}});
    if (!c->Next())
        return;
    // The seven codes come first in the select, in the order of Todas, and the nine group types
    // follow from position 7.
    for (int i = 0; i < QtdDemonstracoes; ++i)
        m_codigos[i] = Inteiro(c->Value(i));
    for (int g = 0; g < 9; ++g)
        m_tipos[g] = Inteiro(c->Value(QtdDemonstracoes + g));
}

void TnUtilDemonstContabil::AtualizarDemonstrativosPlanoEspec(int codigoEmpresa)
{
    Ler(QStringLiteral("CFGPLANOESPEC"), QStringLiteral("CODIGOEMPRESA"), codigoEmpresa);
}

void TnUtilDemonstContabil::AtualizarDemonstrativosPlanoPadrao(int codigoPadrao)
{
    Ler(QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CODIGOPADRAO"), codigoPadrao);
}

int TnUtilDemonstContabil::TipoGrupo(const QString& classificacao) const
{
    const int g = Nutil::GrupoClassificacaoEstrito(classificacao);
    // The negative test must come first, because it keeps the array from being read at an invalid
    // index. An unrecorded type, stored as 0, also becomes -1.
    return g < 0 || m_tipos[g - 1] == 0 ? -1 : m_tipos[g - 1];
}

bool TnUtilDemonstContabil::Compare(TTipoDemonstracao t, const QString& classificacao) const
{
    return AceitaTipoGrupo(t, TipoGrupo(classificacao));
}

void TnUtilDemonstContabil::CarregarRegimeEmpresa(int codigoEmpresa, const QDate& data, const QList<int>& estabs)
{
    // only the FCONT options tell a regime: a company keeping them is taxed on real profit
    m_regime = TRegime::Indefinido;
    if (!Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("OPCAOFCONT")))
        return;
    // Options dated after `data` are not counted, so the same company can be undefined on an
    // earlier date and on real profit on a later one. The other two regimes are set only through
    // SetRegime.
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select count(*) from OPCAOFCONT where CODIGOEMPRESA = :e and DATAOPCAO <= :d"),
                                        {{QStringLiteral("e"), codigoEmpresa}, {QStringLiteral("d"), data}});
    if (c->Next() && Inteiro(c->Value(0)) > 0)
        m_regime = TRegime::LucroReal;
}

bool TnUtilDemonstContabil::PossoImprimirPeloSaldo(int imprimir, const Decimal& saldo, int movimento)
{
    switch (imprimir) {
    // The only rule that looks at the movement flag: a line whose debits and credits cancel out to
    // zero still prints if it moved.
    case 2: return !saldo.IsZero() || movimento != 0;
    case 3: return saldo.Sign() > 0;
    case 4: return saldo.Sign() >= 0;
    case 5: return saldo.Sign() < 0;
    case 6: return saldo.Sign() <= 0;
    default: return true;   // 1 always, 7 title only
    }
}

bool TnUtilDemonstContabil::PossoCalcularEImpirmirPeloSaldo(int imprimir, int calcular, const Decimal& saldo)
{
    if (calcular != 2)
        return true;
    // Rule 7 prints just the title, so its value stays out of the totals. The movement flag is
    // derived from the balance, which reduces rule 2 to a non-zero balance. With rule 3 and
    // `calcular` 2, a balance of -50 is not counted.
    return imprimir != 7 && PossoImprimirPeloSaldo(imprimir, saldo, saldo.IsZero() ? 0 : 1);
}

bool TnUtilDemonstContabil::PossoImprimirPeloRegime(int impRegime) const
{
    using R = TRegime;
    const R r = m_regime;
    // With no known regime no line is held back, whatever its rule.
    if (r == R::Indefinido)
        return true;
    // Rules 2 to 4 exclude one regime each. Rules 5 to 7 exclude two and so leave one: 5 real
    // profit, 6 presumed profit, 7 Simples Nacional.
    switch (impRegime) {
    case 2: return r != R::SimplesNacional;
    case 3: return r != R::LucroPresumido;
    case 4: return r != R::LucroReal;
    case 5: return r != R::SimplesNacional && r != R::LucroPresumido;
    case 6: return r != R::SimplesNacional && r != R::LucroReal;
    case 7: return r != R::LucroPresumido && r != R::LucroReal;
    default: return true;
    }
}

// Works from the codes and types held in this object, so one of the Atualizar methods must have
// run for the right plan; otherwise all codes are 0 and every statement on the row is cleared.
void TnUtilDemonstContabil::AplicarNaConta(TnDMClientDataSet& cadastro, const QString& classificacao) const
{
    for (TTipoDemonstracao t : Todas()) {
        TField* codigo = cadastro.Campo(ColunaCodigo(t));
        TField* conta = cadastro.Campo(ColunaConta(t));
        if (UsaDemonst(t)) {
            // Writes only on a difference, so a row that already agrees with the plan is not
            // touched. The null test is needed because a null is not the same as a code.
            if (codigo->IsNull() || codigo->AsInteger() != CodigoDemonst(t))
                cadastro.TnSetValorManut(codigo, CodigoDemonst(t));
            // A classification whose group is unknown fails Compare for every statement, so its
            // lines are cleared too.
            if (!Compare(t, classificacao) && !conta->IsNull())
                cadastro.TnSetValorManut(conta, QVariant());
        } else {
            if (!codigo->IsNull())
                cadastro.TnSetValorManut(codigo, QVariant());
            if (!conta->IsNull())
                cadastro.TnSetValorManut(conta, QVariant());
        }
    }
}

void TnUtilDemonstContabil::ValidarNaConta(TnDMClientDataSet& cadastro) const
{
    // Looked up once before the loop. Without the DRE table no line can be confirmed, so any
    // filled line of a statement in use is refused below.
    const bool temDRE = Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("DRE"));
    for (TTipoDemonstracao t : Todas()) {
        if (!UsaDemonst(t))
            continue;
        TField* codigo = cadastro.Campo(ColunaCodigo(t));
        TField* conta = cadastro.Campo(ColunaConta(t));
        const QString nome = Nome(t);
        // An empty code passes; only a filled code that differs from the plan's is refused. The
        // error is attached to the line field, not to the code field.
        if (!codigo->IsNull() && codigo->AsInteger() != CodigoDemonst(t))
            throw EnField(conta->FieldName(), Format(Woconsts::VornSPlanosContaDemContDiferente(), {nome}));
        if (conta->IsNull())
            continue;
        const QVariant tipo = temDRE ? Nutildb::PegarValorCampo(QStringLiteral("DRE"), QStringLiteral("TIPOCONTADRE"),
                                                                QStringLiteral("CODIGODRE = :c and CONTADRE = :l"),
                                                                {{QStringLiteral("c"), CodigoDemonst(t)},
                                                                 {QStringLiteral("l"), conta->Value()}})
                                     : QVariant();
        if (tipo.toInt() != 1)   // none, or a line of another kind
            throw EnField(conta->FieldName(), Format(Woconsts::VornSValidarContaDemonstContabNormal(), {nome}));
    }
}

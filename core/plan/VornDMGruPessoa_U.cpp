// Register of the client/supplier groups.
#include "core/plan/VornDMGruPessoa_U.h"

#include "core/plan/VornReservaContaGruPessoa_U.h"
#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Maintains the account ranges of each client/supplier group and starts the reservation of numbers
// for a new one. Values are filled first, with the usual ranges for incomplete imports.
// ValidarDado then checks the two ranges against each other and, for an existing group, against
// the numbers already reserved in GRUPESSOACONTACTB. Once an inserted row has been written, the
// provider event passes its ranges to TVornReservaContaGruPessoa. The reservation therefore works
// on ranges that have passed the validation.
const char* const kCliIni = "INTCONTACLIINI";
const char* const kCliFim = "INTCONTACLIFIM";
const char* const kForIni = "INTCONTAFORINI";
const char* const kForFim = "INTCONTAFORFIM";

// A closed range: both ends belong to it, so a range whose start equals its end holds one number,
// and one whose end is below its start holds none.
struct TIntervalo
{
    qint64 ini, fim;
    bool Contem(qint64 v) const { return ini <= v && v <= fim; }
    // Only this range's own ends are tested, so the answer depends on the direction. 100 to 900
    // against 300 to 400 gives false, because neither 100 nor 900 lies inside the other; the
    // reverse call gives true. An overlap test needs both calls.
    bool Cruza(const TIntervalo& o) const { return o.Contem(ini) || o.Contem(fim); }
};

// The four bounds share this shape: a 64-bit field, since the accepted limit of 9999999999 does
// not fit in 32 bits, with `padrao` as the proposed value.
TnCampoCadastro CampoConta(const char* nome, const char* caption, const char* erro, const char* hint, qint64 padrao)
{
    return TnCampoCadastro(QString::fromLatin1(nome), ftLargeint, 0, QString::fromUtf8(caption))
        .Requerido()
        .Formato(QStringLiteral("#,###"))
        .Restricao(QStringLiteral("%1 <= 9999999999").arg(QLatin1String(nome)), QString::fromUtf8(erro))
        .Hint(QString::fromUtf8(hint))
        .RegraValor(QString::number(padrao));
}
} // namespace

TVornDMGruPessoa::TVornDMGruPessoa()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("GRUPESSOA");
    d.chave = QStringLiteral("CODIGOGRUPESSOA");
    d.ordem = QStringLiteral("CODIGOGRUPESSOA");
    d.caption = QStringLiteral("Grupo de Clientes/Fornecedores");
    d.cadCons = QStringLiteral("TVornDCGruPessoa");
    d.relatorios = {QStringLiteral("VornRRGruPessoa")};
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    d.menu.caption = QStringLiteral("Grupo de Clientes/Fornecedores");
    d.menu.indice = 50;
    d.menu.separador = true;
    // The proposed ranges touch without overlapping: clients end at 499999 and suppliers start at
    // 500000, so an untouched new group passes ValidarIntervalos.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOGRUPESSOA"), ftSmallint, 0, QStringLiteral("Código Grupo Pessoa"))
            .Requerido()
            .AutoNumerar()
            .Dicionario(QStringLiteral("CODIGOGRUPESSOA"))
            .Restricao(QStringLiteral("CODIGOGRUPESSOA > 0 AND CODIGOGRUPESSOA < 10000"),
                       QStringLiteral("Código da grupo clientes e fornecedores inválido!")),
        TnCampoCadastro(QStringLiteral("DESCRGRUPESSOA"), ftString, 50, QStringLiteral("Descrição Grupo"))
            .Requerido()
            .Hint(QStringLiteral("Informe a descrição para identificar o grupo de clientes/fornecedores")),
        CampoConta(kCliIni, "Conta Inicial Cliente", "Valor para Conta Cliente Inicial Inválido!",
                   "Informe o intervalo inicial do código da conta para clientes", 100000),
        CampoConta(kCliFim, "Conta Final Cliente", "Valor para Conta Cliente Final Inválido!",
                   "Informe o intervalo final do código da conta para clientes", 499999),
        CampoConta(kForIni, "Conta Inicial Fornecedor", "Valor para Conta Fornecedor Inicial Inválido!",
                   "Informe o intervalo Inicial do código da conta para fornecedores", 500000),
        CampoConta(kForFim, "Conta Final Fornecedor", "Valor para Conta Fornecedor Final Inválido!",
                   "Informe o intervalo final do código da conta para fornecedores", 899999),
    };
}

void TVornDMGruPessoa::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    if (!Importacao())
        return;
    // an imported group without one of its bounds takes the usual range
    const struct { const char* ini; const char* fim; qint64 padraoIni, padraoFim; } faixas[] = {
        {kCliIni, kCliFim, 100000, 499999},
        {kForIni, kForFim, 500000, 899999},
    };
    // Each range is judged and replaced as a pair. A client range that gets here as 200000 to 0
    // becomes 100000 to 499999, losing the 200000 too, since one given bound could contradict the
    // usual other one. The supplier range is not affected by that.
    for (const auto& f : faixas) {
        TField* ini = CampoLiteral(f.ini);
        TField* fim = CampoLiteral(f.fim);
        if (ini->IsNull() || fim->IsNull() || ini->AsLargeInt() == 0 || fim->AsLargeInt() == 0) {
            TnSetValorManut(ini, f.padraoIni);
            TnSetValorManut(fim, f.padraoFim);
        }
    }
}

void TVornDMGruPessoa::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    ValidarIntervalos();
    // A new group is left out because its numbers are reserved only after the row has been
    // written.
    if (!Nutilform::GetFormInsercao(this))
        ValidarReservadas();
}

// The first failing rule decides the message and the field it is raised on: the supplier's own
// order, then the overlap seen from each side, then the client's own order.
void TVornDMGruPessoa::ValidarIntervalos()
{
    const TIntervalo s{CampoLiteral(kForIni)->AsLargeInt(), CampoLiteral(kForFim)->AsLargeInt()};
    const TIntervalo c{CampoLiteral(kCliIni)->AsLargeInt(), CampoLiteral(kCliFim)->AsLargeInt()};
    if (s.fim < s.ini)
        throw EnField(QString::fromLatin1(kForIni), Woconsts::VornSTestaIntervaloContaFornecedor());
    // Sharing a single number is enough: suppliers from 499999 against clients up to 499999 are
    // refused.
    if (s.Cruza(c))
        throw EnField(QString::fromLatin1(kForIni), Woconsts::VornSTestaIntEntContForCli());
    // Catches a client range lying wholly inside the supplier range, which the previous test
    // misses. With suppliers 100000 to 900000 and clients 300000 to 400000, only this direction
    // finds the overlap.
    if (c.Cruza(s))
        throw EnField(QString::fromLatin1(kCliIni), Woconsts::VornSTestaIntEntContCliFor());
    if (c.fim < c.ini)
        throw EnField(QString::fromLatin1(kCliIni), Woconsts::VornSTestaIntervaloContaCliente());
}

void TVornDMGruPessoa::ValidarReservadas()
{
    // Aggregates without grouping return one row even when the group has no reservations. The
    // columns are then null, which is why each side is tested for null below.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select min(CONTACTBCLI), max(CONTACTBCLI), min(CONTACTBFOR), max(CONTACTBFOR) from "
                       "GRUPESSOACONTACTB where CODIGOGRUPESSOA = :g"),
        {{QStringLiteral("g"), CampoLiteral("CODIGOGRUPESSOA")->Value()}});
    if (!c->Next())
        return;
    // `coluna` points at the minimum, and the maximum is in the next column.
    const struct { int coluna; const char* ini; const char* fim; QString (*texto)(); } lados[] = {
        {0, kCliIni, kCliFim, Woconsts::VornSCfgPlanoEspecValIntCliCodifEspec},
        {2, kForIni, kForFim, Woconsts::VornSCfgPlanoEspecValIntForCodifEspec},
    };
    for (const auto& l : lados) {
        if (c->Value(l.coluna).isNull())
            continue;
        const qint64 menor = c->Value(l.coluna).toLongLong();
        const qint64 maior = c->Value(l.coluna + 1).toLongLong();
        // The smallest and largest numbers stand for all those between them. If 100000 to 100250
        // are reserved, raising the start to 100100 is refused, and the message shows both
        // numbers.
        if (menor < CampoLiteral(l.ini)->AsLargeInt() || maior > CampoLiteral(l.fim)->AsLargeInt())
            throw EnField(QString::fromLatin1(l.ini), Format(l.texto(), {QString::number(menor), QString::number(maior)}));
    }
}

void TVornDMGruPessoa::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                        TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    TnDMConexao& con = ConexaoHost();
    // Numbers are reserved only for a group inserted outside an import while automatic reservation
    // is on; a changed range reserves nothing here.
    if (tipo != ukInsert || Importacao() || !TVornReservaContaGruPessoa::ReservaAutomatica(con))
        return;
    TGruPessoaIntervalos g;
    g.grupo = delta->FieldByName(QStringLiteral("CODIGOGRUPESSOA"))->AsInteger();
    g.cliIni = delta->FieldByName(QString::fromLatin1(kCliIni))->AsLargeInt();
    g.cliFim = delta->FieldByName(QString::fromLatin1(kCliFim))->AsLargeInt();
    g.forIni = delta->FieldByName(QString::fromLatin1(kForIni))->AsLargeInt();
    g.forFim = delta->FieldByName(QString::fromLatin1(kForFim))->AsLargeInt();
    TnFraProgresso progresso;
    // The observers are attached before the reservation starts, so they can follow it from its
    // first step.
    AplicarObservadoresGlobais(progresso);
    TVornReservaContaGruPessoa::Reservar(con, g, &progresso);
}
